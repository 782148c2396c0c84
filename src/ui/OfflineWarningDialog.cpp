#include "ui/OfflineWarningDialog.h"

#include "platform/engine/GameObject.h"
#include "ui/DynamicText.h"

namespace hopscape {

void OfflineWarningDialog::SetError(std::string_view code) {
  // No cause to name: the line stays hidden rather than end on nothing.
  if (code.empty()) return;
  DynamicText* text = ErrorCode.Get();
  if (!text) {
    Log::Warning("OfflineWarningDialog: no ErrorCode text to show the code " + std::string(code));
    return;
  }
  text->Render({"code", code});
  text->GetGameObject().SetActive(true);
}

void OfflineWarningDialog::Exit() {
  // Completed before the destruction, so the answer is already true when OnDestroy abandons the
  // task.
  _exitTaskInfo.Complete(true);
  Object::Destroy(&GetGameObject());
}

}  // namespace hopscape
