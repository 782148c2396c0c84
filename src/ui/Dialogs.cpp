/*
 * Every dialog takes one path: a template is loaded if only its path is known, instantiated, and
 * raised above the other canvases. The waiting calls then look up the component they need through
 * Expect and return its task. Failures travel down that path as null, and the last step turns null
 * into an already finished task, so callers can await without a check.
 */
#include "ui/Dialogs.h"

#include <algorithm>

#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "ui/IAsyncDialog.h"
#include "ui/PromptDialog.h"

namespace hopscape {

namespace {

/// Makes the dialog's root a canvas drawn over every other canvas shown now.
void PutOnTop(GameObject& dialog) {
  if (!RectTransform::Of(dialog)) return;  // not a UI template: it stays where it was made
  Canvas* own = dialog.GetComponent<Canvas>();
  // Starting one below the base makes top + 1 right in both cases: with no other canvas above 99
  // the dialog gets 100, and with an earlier dialog at 100 it gets 101.
  int top = Dialogs::BASE_SORTING_ORDER - 1;
  // The dialog's own canvas is left out so that the order saved in its template doesn't push it
  // higher. Nested canvases are left out too; only root canvases are compared.
  for (Canvas* canvas : UISystem::Current().Canvases().Items())
    if (canvas != own && canvas->IsRootCanvas()) top = std::max(top, canvas->SortingOrder());
  if (!own) own = &dialog.AddComponent<Canvas>();
  own->SetSortingOrder(top + 1);
}

}  // namespace

std::string Dialogs::ResourcePath(std::string_view name) {
  return "Dialogs/" + std::string(name) + "/" + std::string(name);
}

GameObject* Dialogs::ShowDialog(const Template* dialogResource) {
  if (!dialogResource) {
    Log::Error("Dialogs: no dialog template given");
    return nullptr;
  }
  // No parent: the root of the active scene, whose unloading takes the dialog with it.
  GameObject& dialog = Templates::Instantiate(*dialogResource);
  PutOnTop(dialog);
  return &dialog;
}

GameObject* Dialogs::ShowDialog(std::string_view fullResourcePath) {
  const Template* dialogResource = Resources::LoadTemplate(fullResourcePath);
  if (!dialogResource) {
    Log::Error("Dialogs: no dialog template at \"" + std::string(fullResourcePath) + "\"");
    return nullptr;
  }
  return ShowDialog(dialogResource);
}

void Dialogs::Refuse(GameObject& dialog, std::string_view what) {
  Log::Error("Dialogs: the dialog " + dialog.Name() + " has no " + std::string(what) + "; it was closed");
  Object::Destroy(&dialog);
}

Task<bool> Dialogs::ShowAsyncDialog(std::string_view resourceName) {
  // "CreditsDialog" becomes "Dialogs/CreditsDialog/CreditsDialog".
  GameObject* dialog = ShowDialog(ResourcePath(resourceName));
  auto* async = Expect<IAsyncDialog>(dialog, "dialog to wait for (IAsyncDialog)");
  // Null covers both a template that failed to load and a dialog that Expect has refused; the
  // error is logged by then.
  if (!async) return FromResult(false);
  return async->CompletionTask();
}

Task<PromptResult> Dialogs::Prompt(std::string_view title, std::string_view question, std::string_view description,
                                   std::string_view yesLabel, std::string_view noLabel,
                                   std::string_view cancelLabel) {
  // The prompt's folder and template names differ, so ResourcePath can't build this path and the
  // constant is used.
  auto* prompt = Expect<PromptDialog>(ShowDialog(PROMPT_PATH), "PromptDialog");
  if (!prompt) return FromResult(PromptResult::Cancel);
  return prompt->Prompt(title, question, description, yesLabel, noLabel, cancelLabel);
}

Task<PromptResult> Dialogs::PromptError(std::string_view title, std::string_view description,
                                        std::string_view yesLabel) {
  // The empty question is hidden, and the label defaults leave out the no and cancel buttons.
  return Prompt(title, {}, description, yesLabel);
}

}  // namespace hopscape
