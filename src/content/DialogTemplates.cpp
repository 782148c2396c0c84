/*
 * Holds one builder function per dialog and registers each under the path it is opened by. A
 * builder receives an empty root, makes it a dialog, adds the dialog's component and then fills
 * the panel from top to bottom with the parts from DialogParts. Parts that change later are stored
 * in the component's fields, and button clicks are bound to its methods. The order of the calls
 * matters: rows appear in the order they are added, and the first primary button gets the confirm
 * key.
 */
#include "content/DialogTemplates.h"

#include <string>

#include "content/DialogParts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Text.h"
#include "ui/CreditsDialog.h"
#include "ui/Dialogs.h"
#include "ui/DynamicText.h"
#include "ui/OfflineWarningDialog.h"
#include "ui/PromptDialog.h"
#include "ui/SignInReminderDialog.h"
#include "ui/SupportDialog.h"
#include "ui/Tooltip.h"
#include "ui/TutorialDialog.h"

namespace hopscape::content {

namespace {

// The general question dialog, with three buttons and no wording of its own. Yes is the only
// primary button and so gets the confirm key; Cancel gets the back key.
void BuildPrompt(GameObject& root) {
  MakeDialogRoot(root);
  auto& dialog = root.AddComponent<PromptDialog>();
  GameObject& panel = AddPanel(root);
  // Filled by PromptDialog::Prompt; whatever stays empty is hidden there.
  dialog.Title = AddTitle(panel, "Title", "");
  dialog.Question = AddBody(panel, "Question", "");
  dialog.Description = AddBody(panel, "Description", "", DialogLook::DIM, DialogLook::SMALL_SIZE);
  GameObject& row = AddButtonRow(panel);
  // One variable serves all three buttons: each AddButton call overwrites it, so it has to be
  // stored in the dialog before the next button is made.
  Text* label = nullptr;
  Button& yes = AddButton(row, "YesButton", "", ButtonStyle::Primary, &label);
  dialog.YesButton = yes;
  dialog.YesLabel = label;
  Button& no = AddButton(row, "NoButton", "", ButtonStyle::Secondary, &label);
  dialog.NoButton = no;
  dialog.NoLabel = label;
  Button& cancel = AddButton(row, "CancelButton", "", ButtonStyle::Secondary, &label);
  dialog.CancelButton = cancel;
  MarkBackButton(cancel);
  dialog.CancelLabel = label;
  Bind(yes, dialog, &PromptDialog::Button_Yes);
  Bind(no, dialog, &PromptDialog::Button_No);
  Bind(cancel, dialog, &PromptDialog::Button_Cancel);
}

// Fixed text throughout, so the component needs no references to it, only the click on the button.
// That button is primary and so answers the confirm key too; no back button is marked here.
void BuildTutorial(GameObject& root) {
  MakeDialogRoot(root);
  auto& dialog = root.AddComponent<TutorialDialog>();
  GameObject& panel = AddPanel(root);
  AddTitle(panel, "Title", "How to hop");
  AddBody(panel, "Run", "Your goat runs by itself. Tap to jump, tap again in the air for a double jump.");
  AddBody(panel, "HighHop", "Hold for a higher hop; keep holding to keep hopping.");
  AddPicture(panel, "StompPicture", "Sprites/UI/TutorialStomp");
  AddBody(panel, "Stomp", "Land on a creep from above to stomp it flat. Don't let one touch you any other way!");
  AddBody(panel, "Score", "Your score is the time you survive.", DialogLook::TITLE);
  GameObject& row = AddButtonRow(panel);
  Bind(AddButton(row, "OkayButton", "Let's hop!", ButtonStyle::Primary), dialog, &TutorialDialog::Button_Okay);
}

void BuildCredits(GameObject& root) {
  MakeDialogRoot(root);
  auto& dialog = root.AddComponent<CreditsDialog>();
  GameObject& panel = AddPanel(root);
  AddTitle(panel, "Title", "Credits");
  AddBody(panel, "Team", "Hopscape is made by the Hopscape team.");
  AddBody(panel, "Libraries", "Made with SDL2, SQLite, nlohmann/json, cpp-httplib and CLI11.");
  AddBody(panel, "Fonts", "Text set in the DejaVu fonts.");
  AddBody(panel, "Thanks", "Thanks for playing!", DialogLook::DIM, DialogLook::SMALL_SIZE);
  GameObject& row = AddButtonRow(panel);
  Bind(AddButton(row, "CloseButton", "Close", ButtonStyle::Primary), dialog, &CreditsDialog::Button_Close);
}

// Besides the fixed text, this dialog has a player ID, a version line and a "Copied!" note that
// change while it is open, so the component is given references to them.
void BuildSupport(GameObject& root) {
  MakeDialogRoot(root);
  auto& dialog = root.AddComponent<SupportDialog>();
  GameObject& panel = AddPanel(root);
  AddTitle(panel, "Title", "Need a hoof?");
  AddBody(panel, "Message", "Tell us what went wrong and we'll help you out. Please include your player ID.");
  AddBody(panel, "PlayerIdCaption", "Your player ID", DialogLook::DIM, DialogLook::SMALL_SIZE);
  // The dots stand in until the dialog puts the player ID there.
  dialog.PlayerIdText = &AddBody(panel, "PlayerIdText", "...", DialogLook::TITLE, DialogLook::BODY_SIZE);
  Text& version = AddBody(panel, "VersionText", "", DialogLook::DIM, DialogLook::SMALL_SIZE);
  // DynamicText goes on the same object as the Text, and the dialog holds the DynamicText. The
  // names in braces are the places for values, so they must match the names the values are
  // supplied under.
  auto& versionText = version.GetGameObject().AddComponent<DynamicText>();
  versionText.TemplateText = "Version {version} (build {build})";
  dialog.VersionText = versionText;
  Text& copied = AddBody(panel, "CopiedTooltip", "Copied!", DialogLook::TITLE, DialogLook::SMALL_SIZE);
  dialog.CopiedTooltip = copied.GetGameObject().AddComponent<Tooltip>();
  copied.GetGameObject().SetActive(false);  // flipped up by a copy
  // The buttons need two rows: four in one would take at least 4 x 280 + 3 x 24 = 1192, more than
  // the 928 inside the panel's padding, while these three take 888.
  GameObject& links = AddButtonRow(panel);
  Bind(AddButton(links, "CopyButton", "Copy info", ButtonStyle::Secondary), dialog, &SupportDialog::Button_CopyPlayerId);
  Button& email = AddButton(links, "EmailButton", "E-mail us", ButtonStyle::Secondary);
  Bind(email, dialog, &SupportDialog::Button_Email);
  dialog.EmailButton = email;
  Button& faq = AddButton(links, "FaqButton", "FAQ", ButtonStyle::Secondary);
  Bind(faq, dialog, &SupportDialog::Button_VisitFaq);
  dialog.FaqButton = faq;
  GameObject& row = AddButtonRow(panel);
  // The confirm key closes the dialog, although the three links were added earlier: they are
  // secondary, and only a primary button can claim that key.
  Bind(AddButton(row, "CloseButton", "Close", ButtonStyle::Primary), dialog, &SupportDialog::Button_Close);
}

void BuildSignInReminder(GameObject& root) {
  MakeDialogRoot(root);
  auto& dialog = root.AddComponent<SignInReminderDialog>();
  GameObject& panel = AddPanel(root);
  AddTitle(panel, "Title", "Keep your progress safe");
  AddBody(panel, "Message",
          "Sign in to keep your level and best score with you, and to find them again on another device.");
  GameObject& row = AddButtonRow(panel);
  // Added first, so it stands on the left, but as a secondary button it leaves the confirm key to
  // "Sign in".
  Bind(AddButton(row, "CancelButton", "Not now", ButtonStyle::Secondary), dialog, &SignInReminderDialog::Button_Cancel);
  Bind(AddButton(row, "SignInButton", "Sign in", ButtonStyle::Primary), dialog, &SignInReminderDialog::Button_SignIn);
}

// Shown when a round has to start without the server. The error code line is built in but hidden,
// so without a code the panel closes up around the message.
void BuildOfflineWarning(GameObject& root) {
  MakeDialogRoot(root);
  auto& dialog = root.AddComponent<OfflineWarningDialog>();
  GameObject& panel = AddPanel(root);
  AddTitle(panel, "Title", "Playing offline");
  AddBody(panel, "Message",
          "We couldn't reach the game server. This round won't count towards your level or the leaderboards, "
          "but the creeps are ready when you are!");
  Text& code = AddBody(panel, "ErrorCode", "", DialogLook::DIM, DialogLook::SMALL_SIZE);
  auto& codeText = code.GetGameObject().AddComponent<DynamicText>();
  codeText.TemplateText = "Error code: {code}";
  code.GetGameObject().SetActive(false);  // shown by SetError
  dialog.ErrorCode = codeText;
  GameObject& row = AddButtonRow(panel);
  // The only button, and primary, so a click and the confirm key both lead to Exit.
  Bind(AddButton(row, "OkayButton", "Play offline", ButtonStyle::Primary), dialog, &OfflineWarningDialog::Exit);
}

}  // namespace

// A template is found by its path alone, so these must match what the callers ask for. Four paths
// come from Dialogs::ResourcePath, which builds them from the dialog's name; the prompt and the
// offline warning use named constants, as the latter's path is also referred to from outside.
void RegisterDialogTemplates() {
  Templates::Register(std::string(Dialogs::PROMPT_PATH), BuildPrompt);
  Templates::Register(Dialogs::ResourcePath("TutorialDialog"), BuildTutorial);
  Templates::Register(Dialogs::ResourcePath("SupportDialog"), BuildSupport);
  Templates::Register(Dialogs::ResourcePath("CreditsDialog"), BuildCredits);
  Templates::Register(Dialogs::ResourcePath("SignInReminderDialog"), BuildSignInReminder);
  Templates::Register(std::string(OFFLINE_WARNING_DIALOG), BuildOfflineWarning);
}

}  // namespace hopscape::content
