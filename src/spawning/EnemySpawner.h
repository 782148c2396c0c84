#pragma once
// EnemySpawner: a portal. Taken from its pool at a spawn location, it grows in, takes a creep
// from the creep pool, places and faces it, dissolves it into view with a flash, then switches
// the creep on and closes itself, going back to its pool.
//
// Timeline of one spawn with a delay of D seconds (2 in play):
//   0                          handed out at SMOL_SCALE, growing (spring) for max(D / 4, 0.5) s
//   grow-in end                the creep is placed, faced, switched off, Enemy::Spawning set;
//                              its renderer (and each accessory) dissolves in over D s
//   grow-in end + D            the creep is switched on; the portal waits 0.25 s, swells to
//                              1.1x for 0.1 s, shrinks to nothing over 0.25 s and goes back
// A materialising creep cannot hurt the goat (its attack box is off) but can be stomped. One
// killed before it is switched on aborts the spawn: EnemyAbortionEvent, and a quick close
// (0.125 s wait, 0.05 s swell, 0.125 s shrink).
//
// Everything is driven by tweens and their callbacks; a portal disabled or given back on the way
// lets go of its creep and ignores every late callback.

#include <cstdint>

#include "core/IPoolable.h"
#include "platform/character/Character.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Tween.h"
#include "round/IRoundPlay.h"

namespace hopscape {

class AudioSource;
class GameObject;
class Health;
class ObjectPool;
class Rigidbody2D;
class Spawnable;
struct CharacterDied;

class EnemySpawner final : public Component, public IUpdate, public IPoolable {
 public:
  /// The size a portal grows from (local scale).
  static constexpr Vector3 SMOL_SCALE{0.1f, 0.1f, 0.1f};
  /// Grow-in: this share of SpawnDelay, and never shorter than the minimum, seconds.
  static constexpr float GROW_IN_SHARE = 0.25f;
  static constexpr float MIN_GROW_IN_SECONDS = 0.5f;
  /// How far the creep is set out of the portal towards where it faces, world units.
  static constexpr float SPAWN_OFFSET_X = 0.5f;
  /// Closing: the wait before the swell, which is also the shrink's length, seconds.
  static constexpr float CLOSE_SECONDS = 0.25f;
  static constexpr float QUICK_CLOSE_SECONDS = 0.125f;
  /// Closing: the swell's length, seconds, and its size (times the portal's full size).
  static constexpr float SWELL_SECONDS = 0.1f;
  static constexpr float QUICK_SWELL_SECONDS = 0.05f;
  static constexpr float SWELL_SCALE = 1.1f;

  /// Where the portal came from (given back there when HyperPool is missing). Written by the opener.
  Ref<ObjectPool> PortalPool;
  /// Where the creep comes from. Written by the opener.
  Ref<ObjectPool> SpawneePool;
  /// Handed to the creep's sub-spawner, if both exist. Written by the opener.
  Ref<ObjectPool> SubPool;
  /// Handed to the creep's sub-spawner with SubPool. Written by the opener.
  Ref<IRoundPlay> Round;
  /// A portal placed directly in a scene opens itself when the scene starts.
  bool SpawnOnStart = false;
  /// Length of the creep's materialisation, seconds.
  float SpawnDelay = 2;
  /// Face the creep left or right at random (else SpawnDirection).
  bool RandomSpawnDirection = true;
  FacingDirection SpawnDirection = FacingDirection::Right;
  /// While the creep is still switched off it follows the portal's position every frame.
  bool ChildrenMoveWithSpawner = false;
  /// The creep puts its hat on when it is set up.
  bool SpawnWithHat = false;
  /// Played as the portal opens; none plays nothing.
  Ref<AudioSource> OpenAudio;

  /// The facing a random draw in [0, 1] picks: Right above 0.5, else Left.
  static FacingDirection FacingForDraw(float draw);

  /// Shrinks the portal to SMOL_SCALE and grows it back to its full size over
  /// max(GROW_IN_SHARE x SpawnDelay, MIN_GROW_IN_SECONDS) seconds (spring ease), then calls
  /// `callback` (also used by the bison's exit portal).
  void FadeIn(TweenCallback callback);
  /// Closes the portal and gives it back to its pool (quick: the abortion's shorter close).
  void FadeOutPortal(bool quick);
  /// Switches physics simulation on for the portal's body and pushes it with `force` (newtons,
  /// over one physics step). Nothing without a body.
  void Launch(Vector2 force);

  /// The creep has been switched on (the spawn completed).
  bool EnemyEnabled() const { return _enemyEnabled; }
  /// The creep being materialised, or null.
  GameObject* Spawnee() const;
  /// The current spawn was aborted.
  bool SpawneeAborted() const { return _spawneeAborted; }
  /// The portal's full size.
  Vector3 InitialScale() const { return _initialScale; }

  void PoolStart() override;
  void PoolDestroy() override;
  void Update() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void CaptureParts();
  void GrowIn();
  void StartSpawn();
  bool SetupSpawnee();
  void DisableSpawnee();
  void AnimateSpawneeAppear();
  void FinalizeSpawn(std::uint32_t spawn);
  void EnableSpawnee(Spawnable& spawnable);
  void CleanupSpawnee();
  void OnSpawneeDeath(const CharacterDied& died);
  void Shrink(float seconds);
  void GiveBackToPool();
  bool StillOpen() const { return IsActiveAndEnabled(); }

  Vector3 _initialScale{1, 1, 1};
  Ref<Rigidbody2D> _body;
  bool _partsKnown = false;
  bool _enemyEnabled = false;
  bool _openSoundDue = false;  // played by the first update once the portal is out
  Ref<GameObject> _spawneeGob;
  Ref<Spawnable> _spawnable;
  Subscription _spawneeDeath;  // on the spawnee's health
  bool _spawneeAborted = false;
  // Counts the spawns of this portal, so a callback of an earlier one never acts on a later one.
  std::uint32_t _spawnNumber = 0;
};

}  // namespace hopscape
