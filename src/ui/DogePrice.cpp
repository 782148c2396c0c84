/*
 * Runs a price request as a coroutine and turns its outcome into one of three panels. The
 * request's callback completes a task that the coroutine awaits; the parsed quote then fills two
 * text templates before the price panel appears. Each refresh starts over from the loading panel.
 */
#include "ui/DogePrice.h"

#include "backend/CoinPrice.h"
#include "core/TCS.h"
#include "platform/backend/HttpGet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SettingsStore.h"
#include "ui/DynamicText.h"

namespace hopscape {

namespace {
constexpr double TIMEOUT_SECONDS = 10;
}  // namespace

void DogePrice::RefreshPrice() {
  // Drops a fetch still waiting, so that its late reply can't switch panels under the new one.
  StopAllCoroutines();
  StartCoroutine([this] { return Fetch(); });
}

void DogePrice::ShowPanel(GameObject* panel) {
  for (GameObject* each : {LoadingPanel.Get(), FailPanel.Get(), PricePanel.Get()})
    if (each) each->SetActive(each == panel);
}

Task<void> DogePrice::Fetch() {
  ShowPanel(LoadingPanel.Get());
  const std::string origin = Settings::Store().GetString(CoinPrice::URL_KEY);
  std::optional<CoinQuote> quote;
  if (!origin.empty()) {
    auto replied = TCS::Create<HttpReply>();
    const Task<HttpReply> reply = replied.GetTask();
    HttpGet::Send(origin, CoinPrice::PATH, TIMEOUT_SECONDS,
                  [replied](const HttpReply& r) mutable { replied.TrySetResult(r); });
    co_await reply.Done();
    if (reply.IsCompletedSuccessfully() && reply.Result().Status == 200) quote = CoinPrice::ParseAnswer(reply.Result().Body);
  }
  // An empty origin, a status other than 200 and an unparsable body all end here.
  if (!quote) {
    ShowPanel(FailPanel.Get());
    co_return;
  }
  const PriceParts parts = CoinPrice::FormatPrice(quote->Price);
  if (DynamicText* text = PriceText.Get()) text->Render({"price", parts.Price, "prefix", parts.Prefix, "suffix", parts.Suffix});
  if (DynamicText* text = DateText.Get()) text->Render({"time", CoinPrice::FormatTime(quote->Time)});
  ShowPanel(PricePanel.Get());
}

}  // namespace hopscape
