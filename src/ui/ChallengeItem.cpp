/*
 * Fills one row of the challenge list from a tracker, or shows it as finished without one. The row
 * is hidden and shown through its own object's active state.
 */
#include "ui/ChallengeItem.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/AbstractChallengeModel.h"
#include "ui/SimpleProgressBar.h"

namespace hopscape {

void ChallengeItem::SetChallenge(const AbstractChallengeModel* model) {
  _challenge = model;
  if (model == nullptr) {
    GetGameObject().SetActive(false);
    return;
  }
  if (SimpleProgressBar* bar = ProgressBar.Get())
    bar->SetByFraction(static_cast<float>(model->Progress), static_cast<float>(model->Definition.Requirement));
  if (Image* check = CheckIcon.Get()) check->GetGameObject().SetActive(model->IsCompleted());
  if (Text* title = Title.Get()) title->SetText(model->Definition.Description);
  // Shown before the rebuild, so the layout is computed for a visible row with its new title.
  GetGameObject().SetActive(true);
  if (LayoutGroup* group = VerticalGroup.Get())
    if (auto* rect = RectTransform::Of(group->GetGameObject())) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void ChallengeItem::SetCompleted() {
  // Challenge() returns null from here on although the row is visible; the title keeps its text.
  _challenge = nullptr;
  // The scale runs to 1, so this is a full bar, not one percent.
  if (SimpleProgressBar* bar = ProgressBar.Get()) bar->SetByPercentage(1);
  if (Image* check = CheckIcon.Get()) check->GetGameObject().SetActive(true);
  GetGameObject().SetActive(true);
}

}  // namespace hopscape
