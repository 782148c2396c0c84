/*
 * Builds the dialog that asks the player which of two accounts to keep, and registers its builder
 * under the dialog's resource name. The builder puts AccountLinkDialog on the root, then fills its
 * fields with the texts, buttons and option group it creates.
 */
#include "content/SocialTemplates.h"

#include <string>

#include "content/DialogParts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Text.h"
#include "ui/AccountLinkDialog.h"
#include "ui/DynamicText.h"
#include "ui/OptionGroup.h"

namespace hopscape::content {

namespace {

// Attaches a DynamicText to an existing text and returns it, so the dialog can hold the template
// rather than the plain text.
DynamicText& Templated(Text& text, std::string_view templateText) {
  auto& dynamic = text.GetGameObject().AddComponent<DynamicText>();
  dynamic.TemplateText = std::string(templateText);
  return dynamic;
}

void BuildAccountLinkDialog(GameObject& root) {
  MakeDialogRoot(root);
  auto& dialog = root.AddComponent<AccountLinkDialog>();
  GameObject& panel = AddPanel(root);
  AddTitle(panel, "Title", "Choose your account");
  dialog.MessageBody = Templated(
      AddBody(panel, "MessageBody", ""),
      "{DisplayName}, your sign-in already belongs to another Hopscape account. Which one do you want to keep?");

  // The group's two looks match the styles the buttons are created with below: primary for the old
  // account, secondary for the current one.
  auto& group = root.AddComponent<OptionGroup>();
  group.Chosen = DialogLook::PRIMARY;
  group.NotChosen = DialogLook::SECONDARY;
  // One pointer serves both buttons: AddButton writes the new button's label here, so each
  // template must be attached before the next call overwrites it.
  Text* label = nullptr;
  Button& old = AddButton(AddButtonRow(panel), "OldAccountButton", "", ButtonStyle::Primary, &label);
  dialog.OldAccountButton = old;
  dialog.OldAccountText = Templated(*label, "Old account: level {Level}, best {HighScore} s");
  Button& current = AddButton(AddButtonRow(panel), "NewAccountButton", "", ButtonStyle::Secondary, &label);
  dialog.NewAccountButton = current;
  dialog.NewAccountText = Templated(*label, "This device: level {Level}, best {HighScore} s");
  group.Options = {Ref<Button>(&old), Ref<Button>(&current)};
  dialog.MultiChoice = group;

  AddBody(panel, "Hint", "The account you leave can no longer be reached from this device.", DialogLook::DIM,
          DialogLook::SMALL_SIZE);
  GameObject& row = AddButtonRow(panel);
  Bind(AddButton(row, "CancelButton", "Cancel", ButtonStyle::Secondary), dialog, &AccountLinkDialog::Button_Cancel);
  Bind(AddButton(row, "ConfirmButton", "Confirm", ButtonStyle::Primary), dialog, &AccountLinkDialog::Button_Confirm);
}

}  // namespace

void RegisterSocialTemplates() { Templates::Register(AccountLinkDialog::RESOURCE, BuildAccountLinkDialog); }

}  // namespace hopscape::content
