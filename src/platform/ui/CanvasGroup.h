#pragma once
// CanvasGroup: settings for a whole branch of the UI: a transparency that multiplies down the
// tree (fades of dialogs and announcements), whether its controls take input, and whether its
// graphics catch the pointer at all. A group that ignores its parents' groups starts afresh.

#include "platform/engine/Component.h"

namespace hopscape {

class GameObject;

class CanvasGroup final : public Component {
 public:
  /// Opacity of the branch, 0 (invisible) to 1.
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  /// False turns off every control of the branch (they still catch the pointer).
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  /// False lets the pointer pass through the branch's graphics to what lies under them.
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
  /// True stops the groups above this one from counting for its branch.
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool ignore);

  /// The product of the alphas of the enabled groups on `object` and above it.
  static float AlphaOf(const GameObject& object);
  /// False when an enabled group on `object` or above it is not interactable.
  static bool AllowsInteraction(const GameObject& object);
  /// False when an enabled group on `object` or above it lets the pointer through.
  static bool BlocksRaycastsAt(const GameObject& object);

 protected:
  void OnEnable() override { NotifyControls(); }
  void OnDisable() override { NotifyControls(); }

 private:
  /// Controls of the branch re-read whether they may be used, and re-tint.
  void NotifyControls();

  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace hopscape
