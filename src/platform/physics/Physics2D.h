#pragma once
// Physics2D: the world's 2D physics. [SECTION] index:
//   settings     gravity, the layer collision matrix
//   queries      overlaps of a collider, a box or a point; ray and box casts
//   syncing      when the world reads the transforms
//   stepping     the fixed 1/50 s step, trigger delivery, the state hash
//
// Stepping. In the frame loop's physics phase the world reads every collider's transform, then
// runs as many fixed steps of 1/50 s of game time as the frame's game time calls for (0 to
// MAX_STEPS_PER_FRAME; time beyond that is dropped, so a stall cannot snowball). A step moves the
// bodies, resolves their contacts and finds the trigger overlaps.
//
// Trigger notifications. Pairs of colliders (at least one a trigger, layers that collide, not on
// the same object) that start or stop overlapping during a step are queued and delivered after
// that step: exits first, then enters, each sorted by the pair's earlier-registered collider, then
// by its later one. Each goes to every ITriggerListener component on the earlier collider's
// object, then on the later one's, in component order, enabled or not. A collider
// leaving the world (disabled, its object deactivated or destroyed, its body's simulation off)
// ends its overlaps at once: the exits are delivered before the call that made it leave returns,
// or, when that happens during a delivery, later in the same delivery. Listeners may enable,
// disable and destroy anything; each is called only while it still exists.
//
// Order of query results. Overlap results are sorted by registration order: the order in which
// the colliders (most recently) joined the world. Cast ties go to the earlier-registered collider.
//
// Everything runs on the main thread. Same inputs give the same results, bit for bit.

#include <cstdint>
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/engine/World.h"
#include "platform/physics/ColliderTree.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace hopscape {

class Collider2D;
class GameObject;

class Physics2D final : public WorldSystem {
 public:
  /// Seconds of game time per step.
  static constexpr double FIXED_STEP = 1.0 / 50.0;
  /// Most steps one frame runs.
  static constexpr int MAX_STEPS_PER_FRAME = 5;
  /// World units per second squared.
  static constexpr Vector2 DEFAULT_GRAVITY{0, -9.81f};

  explicit Physics2D(World& world);
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  /// The physics of the current world (built on first use).
  static Physics2D& Current();

  // [SECTION] settings

  /// World units per second squared; applies from the next step.
  Vector2 Gravity() const { return _state._gravity; }
  void SetGravity(Vector2 gravity) { _state._gravity = gravity; }

  /// Makes layers `a` and `b` pass through each other and ignore each other's triggers (or, with
  /// `ignore` false, collide again). Queries are not affected: they use their filter.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  /// The layers that `layer` collides with.
  LayerMask GetLayerCollisionMask(int layer) const;

  // [SECTION] queries
  // Every query clears `results` and fills it; the count is returned. Colliders are where (and on
  // the layer) the world last read them (see syncing); the query's own collider is taken where it
  // is now. The pointers are valid until something is destroyed: use them at once.

  /// Colliders other than `collider` overlapping it; none when it is not in the world.
  int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::vector<Collider2D*>& results);
  /// Colliders overlapping the box of `center` and `size` (world units).
  int OverlapBox(Vector2 center, Vector2 size, const ContactFilter2D& filter, std::vector<Collider2D*>& results);
  /// Colliders containing `point` (world units; points on an edge count).
  int OverlapPoint(Vector2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results);
  /// The first surface along the ray from `origin` in `direction` (need not be unit) within
  /// `distance` world units. Shapes containing the origin are not hit; one-way colliders are hit
  /// only on their upward-facing surface. An empty hit when nothing is met.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, const ContactFilter2D& filter);
  /// The first surface a box of `center` and `size` meets moving `distance` along `direction`.
  /// Shapes the box overlaps at the start are not hit (cast a box inset by a small skin to stand
  /// on a surface); one-way colliders as for Raycast.
  RaycastHit2D BoxCast(Vector2 center, Vector2 size, Vector2 direction, float distance,
                       const ContactFilter2D& filter);

  // [SECTION] syncing

  /// Reads every collider's transform now. The physics phase does this once per frame; call it
  /// after moving many objects by hand when queries in the same frame must see them.
  void SyncTransforms();
  /// Reads the transforms of the colliders on `root` and below it (a character controller calls
  /// this after moving its object).
  void SyncTransforms(const GameObject& root);
  /// Which colliders are on a tree, as SyncTransforms found them (see ColliderTree).
  using ColliderTree = hopscape::ColliderTree;
  /// The same, with the tree's colliders kept in `tree` from one call to the next.
  void SyncTransforms(const GameObject& root, ColliderTree& tree);

  // [SECTION] stepping

  /// Runs one fixed step now (after reading the transforms) and delivers its notifications; the
  /// frame loop calls this for itself, tools and tests may call it directly.
  void Step();
  /// Steps run since the world was made.
  std::int64_t StepCount() const { return _state._stepCount; }
  /// A hash of every body's position, rotation, velocities and sleep state, in body order: two
  /// runs with the same inputs give the same hash.
  std::uint64_t StateHash() const;
  /// Colliders taking part in the world now.
  std::size_t ColliderCount() const { return _state._inWorldCount; }
  /// Bodies registered now.
  std::size_t BodyCount() const { return _state._bodyCount; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  void RunFrame();

  World& _world;
  int _hook = 0;
  double _accumulator = 0;
  // Everything the step, the triggers and the queries work on (see detail/PhysicsWorld.h).
  physics_detail::PhysicsWorld _state;
};

}  // namespace hopscape
