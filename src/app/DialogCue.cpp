/*
 * Opens the named dialog at most once: clearing the name marks it done.
 */
#include "app/DialogCue.h"

#include "ui/Dialogs.h"

namespace hopscape {

void DialogCue::Check(double gameTime) {
  if (_name.empty() || gameTime < AT_SECONDS) return;
  Dialogs::ShowDialog(Dialogs::ResourcePath(_name));
  _name.clear();
}

}  // namespace hopscape
