#pragma once
// Physics2D: the world's 2D physics. [SECTION] index:
//   settings     gravity, the layer collision matrix
//   queries      overlaps of a collider, a box or a point; ray and box casts
//   syncing      when the world reads the transforms
//   stepping     the fixed 1/50 s step, trigger delivery, the state hash
//
// Stepping. In the frame loop's physics phase the world reads every collider's transform, then
// runs as many fixed steps of 1/50 s of game time as the frame's game time calls for (0 to
// MaxStepsPerFrame; time beyond that is dropped, so a stall cannot snowball). A step moves the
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

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"
#include "platform/engine/World.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerListener.h"
#include "platform/physics/detail/Shape2D.h"
#include "platform/physics/detail/LayeredGrid.h"
#include "platform/physics/detail/Pose.h"

namespace hopscape {

class Collider2D;
class GameObject;
class Transform;

class Physics2D final : public WorldSystem {
 public:
  /// Seconds of game time per step.
  static constexpr double FixedStep = 1.0 / 50.0;
  /// Most steps one frame runs.
  static constexpr int MaxStepsPerFrame = 5;
  /// World units per second squared.
  static constexpr Vector2 DefaultGravity{0, -9.81f};

  explicit Physics2D(World& world);
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  /// The physics of the current world (built on first use).
  static Physics2D& Current();

  // [SECTION] settings

  /// World units per second squared; applies from the next step.
  Vector2 Gravity() const { return _gravity; }
  void SetGravity(Vector2 gravity) { _gravity = gravity; }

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
  /// Which colliders are on a tree, as SyncTransforms found them; kept by a caller that reads the
  /// same tree again and again, and found again when colliders or parents have changed since.
  struct ColliderTree {
    struct Entry {
      std::uint32_t Proxy;
      std::uint8_t Depth;  // 0 on the root, 1 on a child of it, 2 deeper
    };
    std::vector<Entry> Colliders;
    const Physics2D* Owner = nullptr;
    std::uint64_t Links = 0, Hierarchy = 0;  // the versions they were found at
  };
  /// The same, with the tree's colliders kept in `tree` from one call to the next.
  void SyncTransforms(const GameObject& root, ColliderTree& tree);

  // [SECTION] stepping

  /// Runs one fixed step now (after reading the transforms) and delivers its notifications; the
  /// frame loop calls this for itself, tools and tests may call it directly.
  void Step();
  /// Steps run since the world was made.
  std::int64_t StepCount() const { return _stepCount; }
  /// A hash of every body's position, rotation, velocities and sleep state, in body order: two
  /// runs with the same inputs give the same hash.
  std::uint64_t StateHash() const;
  /// Colliders taking part in the world now.
  std::size_t ColliderCount() const { return _inWorldCount; }
  /// Bodies registered now.
  std::size_t BodyCount() const { return _bodyCount; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  struct Proxy {
    Collider2D* Collider = nullptr;  // null: a free slot
    GameObject* Object = nullptr;
    physics_detail::WorldShape Shape;
    std::uint32_t Order = 0;
    int Layer = 0;
    int Body = -1;
    bool Trigger = false;
    bool OneWay = false;
    bool InWorld = false;
    bool HasFramePosition = false;
    bool Dirty = false;  // changed since the last trigger pass (and listed in _dirty)
    physics_detail::Aabb PassBox;  // where the last trigger pass saw it
    float Friction = 0;
    float Bounciness = 0;
    Vector2 FramePosition;
    Vector2 FrameDelta;
    int NextOnObject = -1;  // the next proxy on the same object, in the order they came
    std::uint64_t ReadAt = 0;  // the transforms' change clock when its shape was last read
  };

  struct Body {
    Rigidbody2D* Component = nullptr;  // null: a free slot
    GameObject* Object = nullptr;
    BodyType Type = BodyType::Dynamic;
    bool Simulated = true;
    bool CanSleep = true;
    bool FreezeRotation = false;
    bool Awake = true;
    bool HasMoveTarget = false;
    bool Moved = false;  // this step, so the transform is written back
    Vector2 Position;
    Vector2 Scale{1, 1};  // lossy scale of its object, for its colliders
    float Angle = 0;      // degrees
    Vector2 Velocity;
    float AngularVelocity = 0;  // degrees per second
    float Mass = 1;
    float InverseMass = 1;
    float GravityScale = 1;
    float LinearDamping = 0;
    float AngularDamping = 0;
    Vector2 Force;
    float Torque = 0;
    float SleepTime = 0;
    Vector2 MoveTarget;
    Vector2 StepDelta;     // how far the step's integration moved it
    Vector2 StepVelocity;  // kinematic: the velocity of this step's move
    Vector2 WrittenPosition;  // what the transform read after the last write
    Quaternion WrittenRotation;
    float WrittenAngle = 0;
    std::vector<std::uint32_t> Proxies;
  };

  struct Contact {
    int A = -1;  // solver body of the dynamic body
    int B = -1;  // solver body of the other dynamic body, or -1 for something that does not give
    Vector2 OtherVelocity;  // of an immovable other (a kinematic body's move)
    Vector2 Normal;         // from B towards A
    float Depth = 0;
    float Friction = 0;
    float Mass = 0;
    float Bounce = 0;  // normal speed to leave with
    float NormalImpulse = 0;
    float TangentImpulse = 0;
    std::uint64_t Key = 0;  // orders of the two colliders: the same pair in the next step
  };

  // A contact's impulses, kept for the same pair's first guess in the next step.
  struct Remembered {
    std::uint64_t Key = 0;
    float NormalImpulse = 0;
    float TangentImpulse = 0;
  };

  // What the solver touches, packed tight: the bodies in this step's contacts.
  struct SolverBody {
    Vector2 Velocity;
    Vector2 Correction;
    float InverseMass = 0;
    int Body = -1;
  };

  struct Pair {
    std::uint64_t Key = 0;
    std::uint32_t A = 0;  // proxy with the lower order
    std::uint32_t B = 0;
  };

  struct Event {
    Collider2D* A = nullptr;
    Collider2D* B = nullptr;
    bool Enter = false;
  };

  struct Heard {
    Ref<Component> Owner;
    ITriggerListener* Listener = nullptr;
  };

  // Registration, called by the components.
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider, bool deliver);
  void ColliderChanged(Collider2D& collider);
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void BodySimulationChanged(int body);
  void AttachToBody(std::uint32_t proxy, int body);
  Body& BodyOf(const Rigidbody2D& body) { return _bodies[static_cast<std::size_t>(body._slot)]; }
  const Body& BodyOf(const Rigidbody2D& body) const { return _bodies[static_cast<std::size_t>(body._slot)]; }
  void Wake(Body& body);
  void TeleportBody(Body& body, Vector2 position);
  float InverseInertia(const Body& body) const;
  bool MovesWithDynamicBody(const Proxy& p) const;
  void PlaceBodyProxies(Body& body, bool wakeNeighbours);

  // World membership of proxies.
  bool ShouldBeInWorld(const Proxy& p) const;
  void UpdateMembership(std::uint32_t proxy);
  void EnterWorld(std::uint32_t proxy);
  void LeaveWorld(std::uint32_t proxy, bool emitExits);
  void ReadProxy(std::uint32_t proxy);
  void ReadProxyAt(std::uint32_t proxy, const physics_detail::Pose2D& pose);
  /// The proxy's shape as last read, when its transforms have not changed since (a body's
  /// colliders are placed from the body instead: null for those, and for one never read).
  const physics_detail::WorldShape* KeptShape(std::uint32_t proxy, const Transform& transform) const;
  void SetLayer(std::uint32_t proxy, int layer);
  void ReadBodyPose(Body& b);
  void MarkDirty(std::uint32_t proxy);
  void Sync(bool frame);

  // Stepping.
  void RunFrame();
  void StepOnce();
  void WakeNear(const physics_detail::Aabb& region);
  void IntegrateVelocities(float dt);
  void IntegratePositions(float dt);
  void FindContacts();
  int SolverBodyOf(int body);
  void WarmStart();
  void SolveVelocities(float dt);
  void SolvePositions();
  void WriteBack();
  void UpdateSleep(float dt);
  void FindTriggerPairs();
  void Deliver();
  void Notify(Collider2D& self, Collider2D& other, bool enter);

  // Queries.
  bool Collides(int layerA, int layerB) const { return (_collisionMasks[layerA & 31] >> (layerB & 31) & 1u) != 0; }
  LayerMask MeetsLayers(int layer) const { return LayerMask{_collisionMasks[layer & 31]}; }
  static LayerMask LayersOf(const ContactFilter2D& filter) { return filter.UseLayerMask ? filter.Mask : LayerMask::Everything(); }
  static physics_detail::ColliderKinds KindsOf(const ContactFilter2D& filter) { return {true, filter.UseTriggers}; }
  int Collect(const physics_detail::WorldShape& shape, const ContactFilter2D& filter, int exclude,
              std::vector<Collider2D*>& results);
  RaycastHit2D Cast(const physics_detail::Aabb& box, Vector2 direction, float distance, const ContactFilter2D& filter);
  void SortByOrder(std::vector<std::uint32_t>& ids) const;

  World& _world;
  int _hook = 0;
  Vector2 _gravity = DefaultGravity;
  std::uint32_t _collisionMasks[32];
  double _accumulator = 0;
  bool _someoneAsleep = false;  // a dynamic body is asleep (looked at again every frame)
  std::int64_t _stepCount = 0;
  std::uint32_t _nextOrder = 1;
  std::size_t _inWorldCount = 0;
  std::size_t _bodyCount = 0;
  bool _listenersRan = false;  // since the last sync: they may have moved things
  bool _allDirty = false;      // the layer matrix changed: every trigger pair is looked at again
  std::uint32_t _bodyLayers = 0;  // every layer a body's collider has been on: where sleepers can be
  std::vector<std::uint32_t> _dirty;
  // Counts colliders joining and leaving objects' lists, in every world: a count is never seen twice.
  inline static std::uint64_t s_colliderLinks = 1;

  std::vector<Proxy> _proxies;
  std::vector<std::uint32_t> _freeProxies;
  std::vector<Body> _bodies;
  std::vector<int> _freeBodies;
  physics_detail::LayeredGrid _grid;

  std::vector<Contact> _contacts;
  std::vector<SolverBody> _solverBodies;
  std::vector<Remembered> _remembered;
  std::vector<int> _solverIndex;  // per body, -1 when not in this step's contacts
  std::vector<Pair> _pairs;
  std::vector<Pair> _newPairs;
  std::vector<std::uint8_t> _stepAwake;
  std::vector<std::uint32_t> _scratch;
  std::vector<const Transform*> _treeWalk;  // SyncTransforms(root)'s stack, kept for its capacity
  ColliderTree _oneOffTree;                 // SyncTransforms(root) without a kept tree: for its capacity

  std::vector<Event> _events;
  bool _delivering = false;
  std::vector<Heard> _listeners;
};

}  // namespace hopscape
