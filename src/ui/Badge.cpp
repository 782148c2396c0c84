/*
 * Writes a count into the badge's text and switches the whole object off at zero; Visible reads
 * that switch.
 */
#include "ui/Badge.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace hopscape {

void Badge::SetCount(int count) {
  if (count != 0 && Text) Text->SetText(std::to_string(count));
  GetGameObject().SetActive(count != 0);
}

bool Badge::Visible() const { return GetGameObject().ActiveSelf(); }

}  // namespace hopscape
