#pragma once
// SupportDialog: what a player needs to ask for help: the backend player id, the version and the
// build, a button that copies all three, and buttons to mail support and to visit the FAQ (each
// hidden while its address is not set).

#include <string>
#include <string_view>

#include "platform/engine/AppInfo.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/Task.h"
#include "ui/AsyncDialog.h"

namespace hopscape {

class Button;
class DynamicText;
class Text;
class Tooltip;

class SupportDialog : public AsyncDialog {
 public:
  /// Shown in place of the id while the backend has not named the account (offline).
  static constexpr std::string_view NO_PLAYER_ID = "not known yet: the game server has not been reached";

  /// Shows the backend player id once the profile has loaded.
  Ref<Text> PlayerIdText;
  /// Its template holds {version} and {build}.
  Ref<DynamicText> VersionText;
  TinloomBuildSettings BuildSettings = AppInfo::BuildSettings();
  /// Flips up when the info has been copied.
  Ref<hopscape::Tooltip> CopiedTooltip;
  /// Hidden while their address is not set.
  Ref<Button> EmailButton;
  Ref<Button> FaqButton;

  /// The three lines players send: "Player ID: ...", "App Version: ...", "Build Number: ...",
  /// joined by CR LF.
  std::string InfoText() const;
  /// The player id shown (empty until the profile has loaded).
  const std::string& PlayerId() const { return _playerId; }

  /// "mailto:" + address + "?subject=" + subject + "&body=" + body, subject and body escaped for
  /// a query with spaces as "%20".
  static std::string MailLink(std::string_view address, std::string_view subject, std::string_view body);
  /// `text` escaped for a URL query: letters, digits and "-_.~" as they are, every other byte as
  /// "%XX", a space as "%20" (never "+").
  static std::string EscapeQuery(std::string_view text);

  /// Puts InfoText() on the clipboard and flips up the tooltip.
  void Button_CopyPlayerId();
  /// Opens a mail to the support address: subject "Help!!! - " + player id, body the info text
  /// and a line for the issue.
  void Button_Email();
  /// Opens the FAQ page.
  void Button_VisitFaq();
  void Button_Close() { Close(true); }

 protected:
  void Start() override;

 private:
  Task<void> ShowPlayerId();

  std::string _playerId;
};

}  // namespace hopscape
