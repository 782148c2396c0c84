#pragma once
// GemSlot: one of the five slots of the HUD's gem row. It pops in when the row shows, fills when
// its gem is collected (the shine comes on once the fill has played), and drains a moment after
// the fifth gem unless a new gem has filled it again by then.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/Vector.h"
#include "platform/render/Sprite.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class Animator;
class GameObject;
class Image;
struct GemEvent;

class GemSlot final : public Component, public IUpdate {
 public:
  /// The animator bool that fills (true) or drains (false) the slot.
  static constexpr std::string_view FILLED = "Filled";
  /// The animator float that staggers the slots' shine.
  static constexpr std::string_view SHINE_OFFSET = "ShineOffset";
  /// The animator states of the fill and the drain.
  static constexpr std::string_view FILL_STATE = "Fill";
  static constexpr std::string_view DRAIN_STATE = "Drain";
  /// The pop-in: starting size (UI units), seconds, and delay per slot number (seconds).
  static constexpr Vector2 POP_FROM{4, 4};
  static constexpr float POP_SECONDS = 0.5f;
  static constexpr float DELAY_PER_SLOT = 0.1f;
  /// The drain after the fifth gem starts this long plus DELAY_PER_SLOT x Slot later, seconds.
  static constexpr float DRAIN_DELAY = 0.5f;

  /// Which slot this is, 1 to 5.
  int Slot = 1;
  Ref<hopscape::Animator> Animator;
  /// The slot's picture: empty, or holding a gem.
  Ref<Image> GemImage;
  /// Shown over a filled slot.
  Ref<Image> ShineImage;
  /// What GemImage shows empty and filled.
  SpriteHandle EmptySprite;
  SpriteHandle FilledSprite;

  /// Whether the animator holds the slot filled.
  bool Filled() const;

  void Update() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGem(const GemEvent& event);
  Task<void> DrainSoon();
  void SetFilled(bool filled);
  static int RewardCount();

  Subscription _gems;
  Vector2 _layoutSize{};
  // What the last frame showed, so the images change only when the animation does.
  bool _shownFull = false;
  bool _shineOn = false;
};

}  // namespace hopscape
