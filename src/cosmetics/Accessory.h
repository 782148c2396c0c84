#pragma once
// Accessory: a pooled hat, pair of shades, cape or trail worn in an AccessorySlot. It can take
// damage for its wearer, add to its attack, and, once knocked off or used up, fly away as debris
// that fades out before it goes back to its pool.

#include <optional>
#include <string>
#include <string_view>

#include "core/IPoolable.h"
#include "cosmetics/AccessorySlotType.h"
#include "cosmetics/Damage.h"
#include "cosmetics/MaterialTracker.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class AccessorySlot;
class AudioSource;
class RemovalTimer;
class Collider2D;
class FeedbackPlayer;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Template;

class Accessory : public Component, public IPoolable {
 public:
  /// White at alpha 0: where a knocked-off accessory's fade ends.
  static constexpr Color Clear{1, 1, 1, 0};
  /// The material colour the fade drives.
  static constexpr std::string_view MAT_COLOR = "_Color";
  /// Seconds a knocked-off accessory flies before it starts to fade.
  static constexpr float FLY_SECONDS = 0.5f;
  /// Seconds of the fade.
  static constexpr float FADE_SECONDS = 1.0f;
  /// Sideways and upward force of the knock-off, newtons.
  static constexpr float FLY_FORCE_X = 100;
  static constexpr float FLY_FORCE_Y = 200;
  /// Spin of the knock-off, newton-metres.
  static constexpr float FLY_TORQUE = 10;
  /// Physics layer and sorting band of flying accessories.
  static constexpr std::string_view DEBRIS = "Debris";

  /// HUD icon of a power-up and its frame and fill.
  SpriteHandle Icon;
  SpriteHandle IconFrameImage;
  SpriteHandle IconFillImage;
  /// Put into the slot when this one is used up or expires; none leaves the slot empty.
  const Template* ReplacementAccessory = nullptr;
  /// Where a reward puts it.
  AccessorySlotType IdealSlotType = AccessorySlotType::Hat;
  /// Tells accessories apart: two with the same id count as the same accessory.
  std::string UniqueId;
  /// Power-up kind; empty for plain accessories.
  std::string AnalyticsId;
  /// Takes damage for its wearer.
  bool AbsorbsDamage = true;
  /// Hit points it can absorb.
  int MaxHealth = 10;
  /// Hit points added to the wearer's attack.
  int AttackBuff = 0;
  /// Played when its lifetime runs out; none plays nothing.
  Ref<AudioSource> ExpirationAudio;
  /// Played when it is used up; none plays nothing.
  Ref<FeedbackPlayer> DestructionFeedbacks;
  /// Its lifetime when it is a timed power-up; none keeps it on until it is used up or knocked off.
  Ref<RemovalTimer> AutoRemover;

  /// Hit points it can still absorb; refilled at every hand-out.
  int CurrentHealth = 10;
  /// It was put in as another accessory's replacement.
  bool IsReplacement = false;
  /// The first renderer on it or below it.
  Ref<SpriteRenderer> Renderer;
  /// Where it is worn; none while it is not.
  Ref<AccessorySlot> Slot;
  /// Gives the renderer its usual material back after a fade.
  hopscape::MaterialTracker MaterialTracker;

  /// Takes min(damage, CurrentHealth) out of both; when that uses it up it detaches itself with
  /// its destruction feedback. Returns whether it was used up. Takes nothing unless AbsorbsDamage.
  bool TakeDamage(Damage& damage);
  /// Adds AttackBuff to `damage`.
  void BuffAttack(Damage& damage) const;
  /// Flies off its slot, plays DestructionFeedbacks when asked, and puts its replacement (marked
  /// as one) in the slot. Does nothing while it is not worn.
  void DetachSelf(bool playDestructionFeedbacks);
  /// Its lifetime ran out: plays ExpirationAudio and detaches itself without destruction feedback.
  void Expire();
  void MarkAsReplacement() { IsReplacement = true; }

  /// Called by the slot once it is shown: records the slot and switches the debris physics off.
  void GotAttached(AccessorySlot& slot);
  /// Called by `slot` as it lets go: stops its lifetime, flies off with `animate`, else goes back
  /// to its pool at once. Raises std::logic_error when it was not worn in `slot`.
  void GotDetached(AccessorySlot& slot, bool animate);

  /// Hands `object` back to the stage's pools (destroys it when there are none).
  static void ReturnToPool(GameObject& object);
  /// The UniqueId of the accessory `resource` makes, read from a pooled copy; none without a
  /// HyperPool or when the template makes no accessory.
  static std::optional<std::string> UniqueIdOf(const Template& resource);
  /// The IdealSlotType of the accessory `resource` makes, read the same way.
  static std::optional<AccessorySlotType> IdealSlotTypeOf(const Template& resource);

  void PoolStart() override;
  void PoolDestroy() override;

 protected:
  void Awake() override;

 private:
  void FlyOff();
  Task<void> FadeAway();
  /// Still rotation, body asleep and out of the world, collider off.
  void ResetPhysics();
  /// Runs `read` on a pooled copy of `resource`'s accessory (see UniqueIdOf).
  template <class T, class Read>
  static std::optional<T> ReadSample(const Template& resource, Read read);

  Ref<Rigidbody2D> _body;
  Ref<Collider2D> _collider;
  Color _startColor = Color::White();
  std::string _wornSortingLayer;  // the renderer's band as built; flying off moves it to DEBRIS
};

}  // namespace hopscape
