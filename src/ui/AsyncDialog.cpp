/*
 * Completing the task before the destruction makes `result` the answer that counts; the fallback
 * given in OnDestroy then changes nothing.
 */
#include "ui/AsyncDialog.h"

#include "platform/engine/GameObject.h"

namespace hopscape {

void AsyncDialog::Close(bool result) {
  _taskInfo.Complete(result);
  Object::Destroy(&GetGameObject());
}

}  // namespace hopscape
