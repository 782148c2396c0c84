/*
 * Switches panels by their active state, skipping null entries; ShowPanel turns the others off
 * first and activates its panel even when unlisted.
 */
#include "core/UIHelpers.h"

#include "platform/engine/GameObject.h"

namespace hopscape {

void UIHelpers::ShowPanel(GameObject* panel, std::span<GameObject* const> panels) {
  for (GameObject* p : panels)
    if (p && p != panel) p->SetActive(false);
  if (panel) panel->SetActive(true);
}

void UIHelpers::ShowMultiple(bool show, std::span<GameObject* const> panels) {
  for (GameObject* p : panels)
    if (p) p->SetActive(show);
}

}  // namespace hopscape
