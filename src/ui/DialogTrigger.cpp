/*
 * Passes its template to Dialogs and drops the returned object, so nothing here waits for an
 * answer.
 */
#include "ui/DialogTrigger.h"

#include "ui/Dialogs.h"

namespace hopscape {

void DialogTrigger::TriggerDialog() { Dialogs::ShowDialog(DialogResource); }

}  // namespace hopscape
