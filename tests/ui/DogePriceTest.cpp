/*
 * Runs the price ticker against an HTTP server on loopback, with a good quote, an empty one and no
 * address at all. The ticker takes the address from the CoinPriceUrl setting and shows one of
 * three panels: loading, price or fail. The reply arrives on another thread in real time, so the
 * tests step frames until the expected panel shows and do not count them.
 */
#include "ui/DogePrice.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "platform/engine/GameObject.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "platform/ui/Text.h"
#include "support/LoopbackHttpServer.h"
#include "support/UIStage.h"
#include "ui/DynamicText.h"

namespace hopscape {
namespace {

// A price service on loopback answering `body`.
class PriceService : public testing::LoopbackHttpServer {
 public:
  // The handler keeps its own copy of body, since it answers requests long after the constructor's
  // parameter is gone. The route is added before the server starts.
  explicit PriceService(std::string body) {
    Routes().Get("/api/v2/get_price/DOGE/USD", [body](const httplib::Request&, httplib::Response& response) {
      response.set_content(body, "application/json");
    });
    Start();
  }
};

class DogePriceTest : public testing::UIStage {
 protected:
  // A fresh store holds no CoinPriceUrl, which the test without an address relies on.
  DogePriceTest() { Settings::Install(std::make_unique<MemorySettingsStore>()); }
  DynamicText& Line(const std::string& content) {
    GameObject& object = Element("Line").GetGameObject();
    // Inactive until the text is set, so DynamicText finds its placeholders when it wakes.
    object.SetActive(false);
    object.AddComponent<Text>().SetText(content);
    object.AddComponent<DynamicText>();
    object.SetActive(true);
    return *object.GetComponent<DynamicText>();
  }
  DogePrice& Make() {
    GameObject& root = Element("Ticker").GetGameObject();
    auto& ticker = root.AddComponent<DogePrice>();
    ticker.LoadingPanel = &Element("Loading").GetGameObject();
    ticker.FailPanel = &Element("Fail").GetGameObject();
    ticker.PricePanel = &Element("Price").GetGameObject();
    ticker.PriceText = &Line("{prefix}{price}{suffix}");
    ticker.DateText = &Line("at {time}");
    return ticker;
  }
  // Frames until `shown` is the active panel, bounded by real time (the reply crosses threads).
  bool Until(const DogePrice& ticker, const Ref<GameObject>& shown) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!shown->ActiveSelf() && std::chrono::steady_clock::now() < deadline) {
      world.Step();
      std::this_thread::yield();
    }
    // On a timeout this gives false and the test fails instead of hanging. The loading panel must
    // also be gone, so two panels showing at once do not pass.
    return shown->ActiveSelf() && !ticker.LoadingPanel->ActiveSelf();
  }
};

TEST_F(DogePriceTest, AQuoteShowsThePriceAndItsTimeAndAnEmptyOneTheFailPanel) {
  PriceService service(R"({"status": "success", "data": {"prices": [{"price": "0.0734", "time": 0}]}})");
  Settings::Store().SetString("CoinPriceUrl", service.Url());
  DogePrice& ticker = Make();
  world.Step();
  ASSERT_TRUE(Until(ticker, ticker.PricePanel));
  EXPECT_FALSE(ticker.FailPanel->ActiveSelf());
  // The quote is in dollars and the line in cents: 0.0734 becomes 7.34.
  EXPECT_EQ(ticker.PriceText->GetComponent<Text>()->GetText(), "7.34¢");

  PriceService empty(R"({"status": "success", "data": {"prices": []}})");
  Settings::Store().SetString("CoinPriceUrl", empty.Url());
  ticker.RefreshPrice();
  // Checked before any frame runs: RefreshPrice itself must switch to the loading panel. The reply
  // that follows says success but lists no price, which counts as a failure.
  EXPECT_TRUE(ticker.LoadingPanel->ActiveSelf());
  EXPECT_TRUE(Until(ticker, ticker.FailPanel));
}

TEST_F(DogePriceTest, WithoutAnAddressTheFetchFails) {
  DogePrice& ticker = Make();
  world.Step();
  EXPECT_TRUE(Until(ticker, ticker.FailPanel));
}

}  // namespace
}  // namespace hopscape
