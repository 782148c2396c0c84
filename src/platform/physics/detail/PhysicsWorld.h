#pragma once
// PhysicsWorld: the state behind Physics2D and the code that works on it, Box2D-fashion: one
// record of the world, with each concern's functions in its own file. [SECTION] index:
//   bookkeeping  registration, world membership, syncing, the state hash   (PhysicsWorld.cpp)
//   solver       the step: integration, velocity and position passes,
//                write-back, sleeping and waking                           (Solver.cpp)
//   contacts     contact generation for the solver                         (Contacts.cpp)
//   triggers     the trigger pass, its buffered notifications, delivery    (Triggers.cpp)
//   queries      overlaps and casts                                        (Queries.cpp)
//
// Only the physics' own files use it: Physics2D owns one and forwards its public calls, the
// components reach it through their Physics2D.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/physics/ColliderTree.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/Body.h"
#include "platform/physics/detail/Contacts.h"
#include "platform/physics/detail/LayeredGrid.h"
#include "platform/physics/detail/Pose.h"
#include "platform/physics/detail/Proxy.h"
#include "platform/physics/detail/Shape2D.h"
#include "platform/physics/detail/Solver.h"
#include "platform/physics/detail/Triggers.h"

namespace hopscape {
class Collider2D;
class GameObject;
class Physics2D;
class Transform;
}  // namespace hopscape

namespace hopscape::physics_detail {

class PhysicsWorld {
 public:
  explicit PhysicsWorld(const Physics2D& owner);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // [SECTION] bookkeeping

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
  void TeleportBody(Body& body, Vector2 position);
  bool MovesWithDynamicBody(const Proxy& p) const {
    return p.Body >= 0 && _bodies[static_cast<std::size_t>(p.Body)].Type == BodyType::Dynamic;
  }

  // World membership of proxies.
  bool ShouldBeInWorld(const Proxy& p) const {
    return p.Collider && (p.Body < 0 || _bodies[static_cast<std::size_t>(p.Body)].Simulated);
  }
  void UpdateMembership(std::uint32_t proxy);
  void EnterWorld(std::uint32_t proxy);
  void LeaveWorld(std::uint32_t proxy, bool emitExits);
  void ReadProxy(std::uint32_t proxy);
  void ReadProxyAt(std::uint32_t proxy, const Pose2D& pose);
  /// The proxy's shape as last read, when its transforms have not changed since (a body's
  /// colliders are placed from the body instead: null for those, and for one never read).
  const WorldShape* KeptShape(std::uint32_t proxy, const Transform& transform) const;
  void SetLayer(std::uint32_t proxy, int layer);
  void ReadBodyPose(Body& b);
  void MarkDirty(std::uint32_t id) {
    Proxy& p = _proxies[id];
    if (p.Dirty) return;
    p.Dirty = true;
    _dirty.push_back(id);
  }

  // Syncing.
  /// The start of a frame's physics phase: who sleeps, then every transform read.
  void BeginFrame();
  void Sync(bool frame);
  void SyncTree(const GameObject& root, ColliderTree& tree);
  std::uint64_t StateHash() const;

  // The layer matrix.
  bool Collides(int layerA, int layerB) const { return (_collisionMasks[layerA & 31] >> (layerB & 31) & 1u) != 0; }
  LayerMask MeetsLayers(int layer) const { return LayerMask{_collisionMasks[layer & 31]}; }
  void SortByOrder(std::vector<std::uint32_t>& ids) const {
    std::sort(ids.begin(), ids.end(), [this](std::uint32_t a, std::uint32_t b) { return _proxies[a].Order < _proxies[b].Order; });
  }

  // [SECTION] solver

  /// One fixed step of `dt` seconds; its notifications are left queued.
  void StepOnce(float dt);
  void Wake(Body& body) {
    if (body.Type != BodyType::Dynamic) return;
    body.Awake = true;
    body.SleepTime = 0;
  }
  /// Wakes the sleeping bodies near `region`.
  void WakeNear(const Aabb& region) {
    if (!_someoneAsleep) return;  // a crowd of moving creeps need not look for sleepers that are not there
    WakeSleepersNear(region);
  }
  void WakeSleepersNear(const Aabb& region);
  /// Rebuilds the shapes of `body`'s colliders where the body is now.
  void PlaceBodyProxies(Body& body, bool wakeNeighbours);
  float InverseInertia(const Body& body) const;
  void IntegrateVelocities(float dt);
  void IntegratePositions(float dt);
  void WarmStart();
  void SolveVelocities(float dt);
  void SolvePositions();
  void WriteBack();
  void UpdateSleep(float dt);

  // [SECTION] contacts

  void FindContacts();
  int SolverBodyOf(int body);

  // [SECTION] triggers

  void FindTriggerPairs();
  /// Ends the pairs of a proxy leaving the world, queueing their exits when `emitExits`.
  void EndPairsOf(std::uint32_t proxy, bool emitExits);
  /// Drops every queued notification naming `collider` (freed without its callbacks).
  void ForgetEvents(const Collider2D& collider);
  void Deliver();
  void Notify(Collider2D& self, Collider2D& other, bool enter);

  // [SECTION] queries

  int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::vector<Collider2D*>& results);
  int OverlapBox(Vector2 center, Vector2 size, const ContactFilter2D& filter, std::vector<Collider2D*>& results);
  int OverlapPoint(Vector2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results);
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, const ContactFilter2D& filter);
  RaycastHit2D BoxCast(Vector2 center, Vector2 size, Vector2 direction, float distance, const ContactFilter2D& filter);
  static LayerMask LayersOf(const ContactFilter2D& filter) { return filter.UseLayerMask ? filter.Mask : LayerMask::Everything(); }
  static ColliderKinds KindsOf(const ContactFilter2D& filter) { return {true, filter.UseTriggers}; }
  int Collect(const WorldShape& shape, const ContactFilter2D& filter, int exclude, std::vector<Collider2D*>& results);
  RaycastHit2D Cast(const Aabb& box, Vector2 direction, float distance, const ContactFilter2D& filter);

  // [SECTION] state

  const Physics2D& _owner;  // what the components' and trees' owner pointers are checked against
  Vector2 _gravity;
  std::uint32_t _collisionMasks[32];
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
  LayeredGrid _grid;

  std::vector<Contact> _contacts;
  std::vector<SolverBody> _solverBodies;
  std::vector<Remembered> _remembered;
  std::vector<int> _solverIndex;  // per body, -1 when not in this step's contacts
  std::vector<std::uint8_t> _stepAwake;
  std::vector<std::uint32_t> _scratch;
  std::vector<const Transform*> _treeWalk;  // SyncTree's stack, kept for its capacity
  ColliderTree _oneOffTree;                 // SyncTransforms(root) without a kept tree: for its capacity

  std::vector<TriggerPair> _pairs;
  std::vector<TriggerPair> _newPairs;
  std::vector<TriggerEvent> _events;
  bool _delivering = false;
  std::vector<TriggerHeard> _listeners;
};

}  // namespace hopscape::physics_detail
