/*
 * Shows the player's id and the app's version, and offers both for copying or as the start of a
 * support mail. Start fills in what is known at once, while ShowPlayerId adds the id when the user
 * has loaded. The copy and mail buttons build their text from the id held at that moment.
 */
#include "ui/SupportDialog.h"

#include <cstdio>

#include "backend/Cloud.h"
#include "backend/User.h"
#include "core/SupportAddresses.h"
#include "core/Svc.h"
#include "platform/engine/Clipboard.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/DynamicText.h"
#include "ui/LayoutGroupRefresher.h"
#include "ui/Tooltip.h"

namespace hopscape {

namespace {
// The line break that mail links expect in a body; EscapeQuery turns it into %0D%0A.
constexpr std::string_view CRLF = "\r\n";

void ShowIf(const Ref<Button>& button, bool shown) {
  if (Button* b = button.Get()) b->GetGameObject().SetActive(shown);
}
}  // namespace

void SupportDialog::Start() {
  // A button with no address behind it is hidden, and its handler checks for an empty address
  // again.
  ShowIf(EmailButton, !SupportAddresses::Email().empty());
  ShowIf(FaqButton, !SupportAddresses::FaqUrl().empty());
  // Not awaited, so the version and the layout don't wait for the user to load.
  StartCoroutine([this] { return ShowPlayerId(); });
  if (DynamicText* version = VersionText.Get())
    version->Render({"version", AppInfo::Version(), "build", BuildSettings.BuildNumber});
  LayoutGroupRefresher::RefreshVertical(GetGameObject());
}

Task<void> SupportDialog::ShowPlayerId() {
  const Task<SvcStatus> load = Svc::Get<User>().Load();
  // The status is not looked at: the id is read however the load ended.
  co_await load.Done();
  _playerId = Svc::Get<Cloud>().BackendPlayerId();
  // Offline the backend never named the account: say so instead of showing nothing.
  if (Text* text = PlayerIdText.Get()) text->SetText(_playerId.empty() ? std::string(NO_PLAYER_ID) : _playerId);
}

std::string SupportDialog::InfoText() const {
  return "Player ID: " + _playerId + std::string(CRLF) + "App Version: " + AppInfo::Version() + std::string(CRLF) +
         "Build Number: " + BuildSettings.BuildNumber;
}

// Keeps the characters a URL leaves unreserved and writes every other byte as % and two hex
// digits. UTF-8 text is escaped byte by byte: a space becomes %20, "é" becomes %C3%A9.
std::string SupportDialog::EscapeQuery(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // char may be signed; without the cast a byte above 0x7F would be negative and print as more
    // than two digits.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      // Room for the percent sign, two digits and the terminator.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      out += escaped;
    }
  }
  return out;
}

// The address goes in unescaped and must already fit a link. Subject and body are escaped, as a
// bare "&" would end the field: "A&B" becomes "A%26B".
std::string SupportDialog::MailLink(std::string_view address, std::string_view subject, std::string_view body) {
  return "mailto:" + std::string(address) + "?subject=" + EscapeQuery(subject) + "&body=" + EscapeQuery(body);
}

void SupportDialog::Button_CopyPlayerId() {
  Clipboard::SetText(InfoText());
  if (Tooltip* tip = CopiedTooltip.Get()) tip->ShowOrLinger();
}

void SupportDialog::Button_Email() {
  const std::string address = SupportAddresses::Email();
  if (address.empty()) return;
  UrlOpener::Open(MailLink(address, "Help!!! - " + _playerId, InfoText() + std::string(CRLF) + std::string(CRLF) + "Issue: "));
}

void SupportDialog::Button_VisitFaq() {
  const std::string page = SupportAddresses::FaqUrl();
  if (!page.empty()) UrlOpener::Open(page);
}

}  // namespace hopscape
