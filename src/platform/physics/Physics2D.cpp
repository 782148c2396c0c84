// [SECTION] index: helpers, settings, registration, world membership, syncing, stepping (bodies,
// contacts, solver, sleep, trigger pairs, delivery), queries.

#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/engine/Transform.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/detail/Pose.h"

namespace hopscape {

using physics_detail::Aabb;
using physics_detail::Penetration;
using physics_detail::Pose2D;
using physics_detail::ReadPose;
using physics_detail::ReadUnrotatedPose;
using physics_detail::Sweep;
using physics_detail::WorldShape;

namespace {

// Tuning of the contact solver. Units: world units and seconds.
constexpr float kSlop = 0.005f;             // penetration left alone, so resting contacts persist
constexpr float kBaumgarte = 0.5f;          // share of the remaining penetration removed per pass
constexpr float kMaxCorrection = 0.2f;      // most a pass moves a body
constexpr int kVelocityIterations = 8;
constexpr float kSettledImpulse = 1e-6f;    // velocity change (units per second) below which a pass settled
constexpr int kPositionIterations = 3;
constexpr float kRestitutionThreshold = 1.0f;  // slower impacts never bounce: resting bodies stay put
constexpr float kSleepSpeed = 0.05f;
constexpr float kSleepSpin = 2.0f;          // degrees per second
constexpr float kSpinRub = 10.0f;           // per second and unit of friction: spin lost to a surface
constexpr float kTimeToSleep = 0.5f;
constexpr float kWakeMargin = 0.05f;        // how near a sleeping body must be to notice a change
constexpr float kOneWayTolerance = 0.05f;   // how deep a body may already be in a one-way top and land
constexpr float kRadToDeg = 57.29577951308232f;
// Frame times summed in doubles miss an exact multiple of the step by a hair.
constexpr double kStepEpsilon = 1e-9;

void HashBytes(std::uint64_t& h, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    h ^= bytes[i];
    h *= 1099511628211ull;
  }
}

template <class T>
void HashValue(std::uint64_t& h, const T& value) {
  HashBytes(h, &value, sizeof value);
}

void CheckLayer(int layer) {
  if (layer < 0 || layer >= Layers::Count) throw std::out_of_range("Physics2D: layer " + std::to_string(layer) + " out of range");
}

}  // namespace

Physics2D::Physics2D(World& world) : _world(world), _grid(2.0f, 12) {
  std::fill(std::begin(_collisionMasks), std::end(_collisionMasks), ~0u);
  _hook = _world.Loop().AddHook(FramePhase::Physics, [this] { RunFrame(); });
}

Physics2D::~Physics2D() {
  _world.Loop().RemoveHook(_hook);
  // Components that somehow outlive the world's objects must not reach back.
  for (auto& p : _proxies)
    if (p.Collider) {
      p.Collider->_proxy = -1;
      p.Collider->_system = nullptr;
      p.Object->_firstPhysicsProxy = -1;
    }
  for (auto& b : _bodies)
    if (b.Component) {
      b.Component->_slot = -1;
      b.Component->_system = nullptr;
    }
}

Physics2D& Physics2D::Current() { return World::Current().GetSystem<Physics2D>(); }

// [SECTION] settings

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  CheckLayer(a);
  CheckLayer(b);
  _allDirty = true;
  if (ignore) {
    _collisionMasks[a] &= ~(1u << b);
    _collisionMasks[b] &= ~(1u << a);
  } else {
    _collisionMasks[a] |= 1u << b;
    _collisionMasks[b] |= 1u << a;
  }
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) const {
  CheckLayer(a);
  CheckLayer(b);
  return !Collides(a, b);
}

LayerMask Physics2D::GetLayerCollisionMask(int layer) const {
  CheckLayer(layer);
  return LayerMask{_collisionMasks[layer]};
}

// [SECTION] registration

void Physics2D::AddCollider(Collider2D& collider) {
  std::uint32_t id;
  if (!_freeProxies.empty()) {
    id = _freeProxies.back();
    _freeProxies.pop_back();
  } else {
    id = static_cast<std::uint32_t>(_proxies.size());
    _proxies.emplace_back();
  }
  Proxy& p = _proxies[id];
  const bool listed = p.Dirty;  // the slot may still be on the dirty list from its last owner
  p = Proxy{};
  p.Dirty = listed;
  p.Collider = &collider;
  p.Object = &collider.GetGameObject();
  p.Trigger = collider._isTrigger;
  p.OneWay = collider._oneWay;
  p.Friction = collider._friction;
  p.Bounciness = collider._bounciness;
  collider._proxy = static_cast<int>(id);
  int* link = &p.Object->_firstPhysicsProxy;
  while (*link >= 0) link = &_proxies[static_cast<std::size_t>(*link)].NextOnObject;
  *link = static_cast<int>(id);
  ++s_colliderLinks;
  ReadProxy(id);
  p.FramePosition = p.Shape.Box.Center();
  p.HasFramePosition = true;
  if (auto* body = p.Object->GetComponent<Rigidbody2D>(); body && body->_system == this && body->_slot >= 0)
    AttachToBody(id, body->_slot);
  UpdateMembership(id);
}

void Physics2D::RemoveCollider(Collider2D& collider, bool deliver) {
  const auto id = static_cast<std::uint32_t>(collider._proxy);
  Proxy& p = _proxies[id];
  if (p.InWorld) LeaveWorld(id, deliver);
  if (p.Body >= 0) std::erase(_bodies[static_cast<std::size_t>(p.Body)].Proxies, id);
  for (int* link = &p.Object->_firstPhysicsProxy; *link >= 0; link = &_proxies[static_cast<std::size_t>(*link)].NextOnObject) {
    if (*link == static_cast<int>(id)) {
      *link = p.NextOnObject;
      break;
    }
  }
  ++s_colliderLinks;
  if (!deliver) {
    // Freed without its callbacks: nothing may be told about it any more.
    for (auto& e : _events)
      if (e.A == &collider || e.B == &collider) e.A = e.B = nullptr;
  }
  const bool listed = p.Dirty;
  p = Proxy{};
  p.Dirty = listed;
  _freeProxies.push_back(id);
  collider._proxy = -1;
  if (deliver) Deliver();
}

void Physics2D::ColliderChanged(Collider2D& collider) {
  const auto id = static_cast<std::uint32_t>(collider._proxy);
  Proxy& p = _proxies[id];
  p.Trigger = collider._isTrigger;
  p.OneWay = collider._oneWay;
  p.Friction = collider._friction;
  p.Bounciness = collider._bounciness;
  if (p.InWorld) _grid.Relist(id, p.Layer, p.Trigger, p.Shape.Box);
  ReadProxy(id);
  if (p.InWorld) MarkDirty(id);
}

void Physics2D::AttachToBody(std::uint32_t proxy, int body) {
  _proxies[proxy].Body = body;
  _bodyLayers |= LayerMask::Of(_proxies[proxy].Layer & 31).Value;
  _bodies[static_cast<std::size_t>(body)].Proxies.push_back(proxy);
}

void Physics2D::ReadBodyPose(Body& b) {
  // Where the body's object stands now; also what the body last wrote, so nothing is carried back.
  const Transform& t = b.Object->GetTransform();
  const Pose2D pose = ReadPose(t);
  b.Position = pose.Position;
  b.Scale = pose.Scale;
  b.WrittenPosition = b.Position;
  b.WrittenRotation = t.Rotation();
  b.Angle = b.WrittenRotation.EulerAngles().z;
  b.WrittenAngle = b.Angle;
}

void Physics2D::AddBody(Rigidbody2D& component) {
  int id;
  if (!_freeBodies.empty()) {
    id = _freeBodies.back();
    _freeBodies.pop_back();
  } else {
    id = static_cast<int>(_bodies.size());
    _bodies.emplace_back();
  }
  Body& b = _bodies[static_cast<std::size_t>(id)];
  b = Body{};
  const Rigidbody2DDef& d = component._def;
  b.Component = &component;
  b.Object = &component.GetGameObject();
  b.Type = d.Type;
  b.Simulated = d.Simulated;
  b.CanSleep = d.CanSleep;
  b.FreezeRotation = d.FreezeRotation;
  b.Velocity = d.Type == BodyType::Static ? Vector2{} : d.Velocity;
  b.AngularVelocity = d.Type == BodyType::Static || d.FreezeRotation ? 0.0f : d.AngularVelocity;
  b.Mass = d.Mass;
  b.InverseMass = d.Type == BodyType::Dynamic ? 1.0f / d.Mass : 0.0f;
  b.GravityScale = d.GravityScale;
  b.LinearDamping = d.LinearDamping;
  b.AngularDamping = d.AngularDamping;
  ReadBodyPose(b);
  component._slot = id;
  ++_bodyCount;
  b.Object->ForEachComponent([&](Component& c) {
    auto* collider = dynamic_cast<Collider2D*>(&c);
    if (!collider || collider->_system != this || collider->_proxy < 0) return;
    const auto proxy = static_cast<std::uint32_t>(collider->_proxy);
    if (_proxies[proxy].Body < 0) AttachToBody(proxy, id);
  });
  // Copied: membership changes never touch the list, but keep the walk independent of it.
  const std::vector<std::uint32_t> attached = _bodies[static_cast<std::size_t>(id)].Proxies;
  for (auto proxy : attached) UpdateMembership(proxy);
  Deliver();
}

void Physics2D::RemoveBody(Rigidbody2D& component) {
  const int id = component._slot;
  Body& b = _bodies[static_cast<std::size_t>(id)];
  Rigidbody2DDef& d = component._def;
  d.Type = b.Type;
  d.Simulated = b.Simulated;
  d.Velocity = b.Velocity;
  d.AngularVelocity = b.AngularVelocity;
  d.Mass = b.Mass;
  d.GravityScale = b.GravityScale;
  d.LinearDamping = b.LinearDamping;
  d.AngularDamping = b.AngularDamping;
  d.CanSleep = b.CanSleep;
  d.FreezeRotation = b.FreezeRotation;
  const std::vector<std::uint32_t> attached = std::move(b.Proxies);
  for (auto proxy : attached) _proxies[proxy].Body = -1;
  b = Body{};
  _freeBodies.push_back(id);
  component._slot = -1;
  --_bodyCount;
  // Its colliders stay as plain colliders; those that were out with the simulation come back.
  for (auto proxy : attached) UpdateMembership(proxy);
}

void Physics2D::BodySimulationChanged(int id) {
  Body& b = _bodies[static_cast<std::size_t>(id)];
  if (b.Simulated) {
    // It may have been moved while it stood outside the world.
    ReadBodyPose(b);
    Wake(b);
  }
  const std::vector<std::uint32_t> attached = b.Proxies;
  for (auto proxy : attached) {
    if (b.Simulated) ReadProxy(proxy);
    UpdateMembership(proxy);
  }
  Deliver();
}

void Physics2D::Wake(Body& body) {
  if (body.Type != BodyType::Dynamic) return;
  body.Awake = true;
  body.SleepTime = 0;
}

void Physics2D::TeleportBody(Body& body, Vector2 position) {
  Transform& t = body.Object->GetTransform();
  const float z = t.Parent() ? t.Position().z : t.LocalPosition().z;
  t.SetPosition({position.x, position.y, z});
  body.Position = position;
  body.WrittenPosition = t.Parent() ? ReadPose(t).Position : position;
  for (auto proxy : body.Proxies) ReadProxy(proxy);
  Wake(body);
}

float Physics2D::InverseInertia(const Body& body) const {
  if (body.Type != BodyType::Dynamic) return 0;
  // A box as large as the body's solid colliders together; unit size without any.
  bool any = false;
  Aabb box{};
  for (auto id : body.Proxies) {
    const Proxy& p = _proxies[id];
    if (p.Trigger) continue;
    box = any ? Aabb::Union(box, p.Shape.Box) : p.Shape.Box;
    any = true;
  }
  const Vector2 size = any ? box.Max - box.Min : Vector2{1, 1};
  const float inertia = body.Mass * (size.x * size.x + size.y * size.y) / 12.0f;
  return inertia > 0 ? 1.0f / inertia : 0.0f;
}

bool Physics2D::MovesWithDynamicBody(const Proxy& p) const {
  return p.Body >= 0 && _bodies[static_cast<std::size_t>(p.Body)].Type == BodyType::Dynamic;
}

// [SECTION] world membership

bool Physics2D::ShouldBeInWorld(const Proxy& p) const {
  return p.Collider && (p.Body < 0 || _bodies[static_cast<std::size_t>(p.Body)].Simulated);
}

void Physics2D::UpdateMembership(std::uint32_t id) {
  const Proxy& p = _proxies[id];
  const bool want = ShouldBeInWorld(p);
  if (want && !p.InWorld)
    EnterWorld(id);
  else if (!want && p.InWorld)
    LeaveWorld(id, true);
}

void Physics2D::EnterWorld(std::uint32_t id) {
  Proxy& p = _proxies[id];
  p.InWorld = true;
  p.Order = _nextOrder++;
  _grid.Insert(id, p.Layer, p.Trigger, p.Shape.Box);
  ++_inWorldCount;
  MarkDirty(id);
  if (!p.Trigger) WakeNear(p.Shape.Box);
}

void Physics2D::LeaveWorld(std::uint32_t id, bool emitExits) {
  Proxy& p = _proxies[id];
  p.InWorld = false;
  _grid.Remove(id);
  --_inWorldCount;
  for (const Pair& pair : _pairs)
    if (emitExits && (pair.A == id || pair.B == id))
      _events.push_back({_proxies[pair.A].Collider, _proxies[pair.B].Collider, false});
  std::erase_if(_pairs, [id](const Pair& pair) { return pair.A == id || pair.B == id; });
  // What rested on it must notice that it is gone.
  if (!p.Trigger) WakeNear(p.Shape.Box);
}

void Physics2D::MarkDirty(std::uint32_t id) {
  Proxy& p = _proxies[id];
  if (p.Dirty) return;
  p.Dirty = true;
  _dirty.push_back(id);
}

void Physics2D::ReadProxy(std::uint32_t id) { ReadProxyAt(id, ReadPose(_proxies[id].Object->GetTransform())); }

void Physics2D::ReadProxyAt(std::uint32_t id, const Pose2D& pose) {
  Proxy& p = _proxies[id];
  p.ReadAt = Transform::ChangeClock();
  const WorldShape shape = physics_detail::BuildShape(p.Collider->_local, pose);
  const Aabb old = p.Shape.Box;
  p.Shape = shape;
  if (const int layer = p.Object->Layer(); layer != p.Layer) SetLayer(id, layer);
  if (!p.InWorld || old == shape.Box) return;
  MarkDirty(id);
  _grid.Update(id, shape.Box);
  if (!p.Trigger && !MovesWithDynamicBody(p)) WakeNear(Aabb::Union(old, shape.Box));
}

const physics_detail::WorldShape* Physics2D::KeptShape(std::uint32_t proxy, const Transform& transform) const {
  const Proxy& p = _proxies[proxy];
  if (p.Body >= 0 || p.ReadAt == 0 || transform.LastChangeInChain() > p.ReadAt) return nullptr;
  return &p.Shape;
}

void Physics2D::SetLayer(std::uint32_t id, int layer) {
  // Its part of the grid follows, and a body's sleepers are looked for there from now on.
  Proxy& p = _proxies[id];
  p.Layer = layer;
  if (p.Body >= 0) _bodyLayers |= LayerMask::Of(layer & 31).Value;
  if (!p.InWorld) return;
  _grid.Relist(id, layer, p.Trigger, p.Shape.Box);
  MarkDirty(id);
}

void Physics2D::PlaceBodyProxies(Body& body, bool wakeNeighbours) {
  // Rebuilt from the body's own position rather than nudged, so that no rounding piles up.
  const Pose2D pose{body.Position, body.Scale};
  for (auto id : body.Proxies) {
    Proxy& p = _proxies[id];
    const Aabb old = p.Shape.Box;
    p.Shape = physics_detail::BuildShape(p.Collider->_local, pose);
    // Not marked dirty here: a step moves bodies back and forth, the trigger pass compares.
    if (!p.InWorld || old == p.Shape.Box) continue;
    _grid.Update(id, p.Shape.Box);
    if (wakeNeighbours && !p.Trigger) WakeNear(Aabb::Union(old, p.Shape.Box));
  }
}

// [SECTION] syncing

void Physics2D::Sync(bool frame) {
  // Bodies first: one moved by hand takes its new place and wakes.
  for (auto& b : _bodies) {
    if (!b.Component || !b.Simulated) continue;
    const Transform& t = b.Object->GetTransform();
    const Pose2D pose = ReadPose(t);
    const bool moved = !(pose.Position == b.WrittenPosition);
    const bool rescaled = !(pose.Scale == b.Scale);
    if (moved) {
      b.Position = pose.Position;
      b.WrittenPosition = pose.Position;
      Wake(b);
    }
    b.Scale = pose.Scale;
    // Otherwise its colliders are where the body last put them.
    if (moved || rescaled) PlaceBodyProxies(b, b.Type != BodyType::Dynamic);
    const Quaternion rotation = t.Rotation();
    if (!(rotation == b.WrittenRotation)) {
      b.WrittenRotation = rotation;
      b.Angle = rotation.EulerAngles().z;
      b.WrittenAngle = b.Angle;
    }
  }
  for (std::uint32_t id = 0; id < _proxies.size(); ++id) {
    Proxy& p = _proxies[id];
    if (!p.Collider || !p.InWorld) continue;
    // A collider whose transforms have not changed since it was read is where it was.
    if (p.Body < 0 && p.Object->GetTransform().LastChangeInChain() > p.ReadAt) {
      ReadProxy(id);
    } else if (p.Object->Layer() != p.Layer) {
      SetLayer(id, p.Object->Layer());
    }
    if (frame) {
      const Vector2 center = p.Shape.Box.Center();
      p.FrameDelta = p.HasFramePosition ? center - p.FramePosition : Vector2{};
      p.FramePosition = center;
      p.HasFramePosition = true;
    }
  }
  _listenersRan = false;
}

void Physics2D::SyncTransforms() { Sync(false); }

void Physics2D::SyncTransforms(const GameObject& root) {
  // Walked afresh each time, into a list kept only for its capacity.
  _oneOffTree.Owner = nullptr;
  SyncTransforms(root, _oneOffTree);
}

void Physics2D::SyncTransforms(const GameObject& root, ColliderTree& tree) {
  // The colliders on the tree are found by walking it (following each object's own list of
  // colliders, rather than asking every component what it is), and the list is kept for the next
  // call until a collider comes or goes or an object changes parent anywhere.
  const Transform& top = root.GetTransform();
  const std::uint64_t hierarchy = GameObject::HierarchyVersion();
  if (tree.Owner != this || tree.Links != s_colliderLinks || tree.Hierarchy != hierarchy) {
    tree.Owner = this;
    tree.Links = s_colliderLinks;
    tree.Hierarchy = hierarchy;
    tree.Colliders.clear();
    _treeWalk.clear();
    _treeWalk.push_back(&top);
    while (!_treeWalk.empty()) {
      const Transform* t = _treeWalk.back();
      _treeWalk.pop_back();
      const auto depth = static_cast<std::uint8_t>(t == &top ? 0 : t->Parent() == &top ? 1 : 2);
      for (int id = t->GetGameObject()._firstPhysicsProxy; id >= 0; id = _proxies[static_cast<std::size_t>(id)].NextOnObject)
        tree.Colliders.push_back({static_cast<std::uint32_t>(id), depth});
      for (const auto& child : t->GetGameObject()._children)
        if (child) _treeWalk.push_back(&child->GetTransform());  // emptied slots only while a walk is under way
    }
  }
  // The root's own pose is composed once; its children's (a character's hit boxes) start from it.
  Pose2D rootPose;
  const bool composable = ReadUnrotatedPose(top, rootPose);
  if (!composable) rootPose = ReadPose(top);
  for (const ColliderTree::Entry& e : tree.Colliders) {
    if (e.Depth == 0)
      ReadProxyAt(e.Proxy, rootPose);
    else if (composable && e.Depth == 1)
      ReadProxyAt(e.Proxy, physics_detail::ComposePose(rootPose, _proxies[e.Proxy].Object->GetTransform()));
    else
      ReadProxy(e.Proxy);
  }
}

// [SECTION] stepping

void Physics2D::RunFrame() {
  _someoneAsleep = std::any_of(_bodies.begin(), _bodies.end(), [](const Body& b) { return b.Component && !b.Awake; });
  Sync(true);
  _accumulator += Clock::Main().DeltaTime();
  int steps = 0;
  while (steps < MaxStepsPerFrame && _accumulator >= FixedStep - kStepEpsilon) {
    _accumulator -= FixedStep;
    // Listeners of the previous step may have moved things.
    if (steps > 0 && _listenersRan) Sync(false);
    StepOnce();
    Deliver();
    ++steps;
  }
  // A stall owes more steps than the cap: the rest is dropped rather than carried on.
  if (_accumulator >= FixedStep - kStepEpsilon) _accumulator = std::fmod(_accumulator, FixedStep);
}

void Physics2D::Step() {
  Sync(false);
  StepOnce();
  Deliver();
}

void Physics2D::StepOnce() {
  const auto dt = static_cast<float>(FixedStep);
  ++_stepCount;
  IntegrateVelocities(dt);
  IntegratePositions(dt);
  FindContacts();
  SolveVelocities(dt);
  SolvePositions();
  WriteBack();
  UpdateSleep(dt);
  FindTriggerPairs();
}

void Physics2D::WakeNear(const Aabb& region) {
  if (!_someoneAsleep) return;  // a crowd of moving creeps need not look for sleepers that are not there
  const Aabb near = region.Inflated(kWakeMargin);
  _grid.Query(near, LayerMask{_bodyLayers}, {}, [&](std::uint32_t id) {
    const Proxy& q = _proxies[id];
    if (q.Body < 0) return;
    Body& b = _bodies[static_cast<std::size_t>(q.Body)];
    if (b.Type == BodyType::Dynamic && !b.Awake && q.Shape.Box.Overlaps(near)) Wake(b);
  });
}

void Physics2D::IntegrateVelocities(float dt) {
  for (auto& b : _bodies) {
    b.Moved = false;
    b.StepDelta = {};
    b.StepVelocity = b.Velocity;
    if (!b.Component || !b.Simulated || b.Type != BodyType::Dynamic || !b.Awake) continue;
    b.Velocity += (_gravity * b.GravityScale + b.Force * b.InverseMass) * dt;
    b.Velocity *= 1.0f / (1.0f + b.LinearDamping * dt);
    if (b.FreezeRotation) {
      b.AngularVelocity = 0;
    } else {
      if (b.Torque != 0) b.AngularVelocity += b.Torque * InverseInertia(b) * dt * kRadToDeg;
      b.AngularVelocity *= 1.0f / (1.0f + b.AngularDamping * dt);
    }
    b.Force = {};
    b.Torque = 0;
    b.StepVelocity = b.Velocity;
  }
}

void Physics2D::IntegratePositions(float dt) {
  for (auto& b : _bodies) {
    if (!b.Component || !b.Simulated || b.Type == BodyType::Static) continue;
    if (b.Type == BodyType::Dynamic && !b.Awake) continue;
    Vector2 delta = b.Velocity * dt;
    if (b.Type == BodyType::Kinematic && b.HasMoveTarget) {
      delta = b.MoveTarget - b.Position;
      b.StepVelocity = delta / dt;
      b.HasMoveTarget = false;
    }
    b.Angle += b.AngularVelocity * dt;
    b.Moved = true;
    if (delta == Vector2{}) continue;
    b.Position += delta;
    b.StepDelta = delta;
    PlaceBodyProxies(b, b.Type == BodyType::Kinematic);
  }
}

int Physics2D::SolverBodyOf(int body) {
  int& index = _solverIndex[static_cast<std::size_t>(body)];
  if (index < 0) {
    const Body& b = _bodies[static_cast<std::size_t>(body)];
    index = static_cast<int>(_solverBodies.size());
    _solverBodies.push_back({b.Velocity, {}, b.InverseMass, body});
  }
  return index;
}

void Physics2D::FindContacts() {
  _contacts.clear();
  _solverBodies.clear();
  _solverIndex.assign(_bodies.size(), -1);
  _stepAwake.assign(_bodies.size(), 0);
  for (std::size_t i = 0; i < _bodies.size(); ++i) {
    const Body& b = _bodies[i];
    _stepAwake[i] = b.Component && b.Simulated && b.Type == BodyType::Dynamic && b.Awake;
  }
  for (std::size_t ai = 0; ai < _bodies.size(); ++ai) {
    if (!_stepAwake[ai]) continue;
    for (std::size_t k = 0; k < _bodies[ai].Proxies.size(); ++k) {
      const std::uint32_t pa = _bodies[ai].Proxies[k];
      const Proxy& A = _proxies[pa];
      if (!A.InWorld || A.Trigger) continue;
      _scratch.clear();
      _grid.Query(A.Shape.Box.Inflated(kWakeMargin), MeetsLayers(A.Layer), {.Triggers = false}, [this](std::uint32_t id) { _scratch.push_back(id); });
      // Solved in a fixed order whatever the grid's history.
      SortByOrder(_scratch);
      Body& a = _bodies[ai];
      for (std::uint32_t id : _scratch) {
        const Proxy& B = _proxies[id];
        if (id == pa || B.Trigger || B.Body == static_cast<int>(ai)) continue;
        if (!Collides(A.Layer, B.Layer)) continue;
        Body* other = B.Body >= 0 ? &_bodies[static_cast<std::size_t>(B.Body)] : nullptr;
        const bool otherDynamic = other && other->Type == BodyType::Dynamic;
        // Two awake bodies: the earlier one takes the pair.
        if (otherDynamic && _stepAwake[static_cast<std::size_t>(B.Body)] && B.Body < static_cast<int>(ai)) continue;
        Penetration pen;
        if (!physics_detail::Penetrate(A.Shape, B.Shape, pen)) {
          if (otherDynamic && !other->Awake && !(a.StepDelta == Vector2{})) Wake(*other);
          continue;
        }
        const Vector2 otherVelocity = other ? other->StepVelocity : Vector2{};
        const Vector2 relative = a.Velocity - otherVelocity;
        const float approach = Vector2::Dot(relative, pen.Normal);
        if (B.OneWay && !otherDynamic) {
          // Lands only on the top, only coming down, and only if it was above it before this step.
          const Vector2 travel = a.StepDelta - (other ? other->StepDelta : Vector2{});
          const float fell = std::max(0.0f, -Vector2::Dot(travel, pen.Normal));
          if (!(pen.Normal.y > 0.5f && approach <= 0 && pen.Depth <= fell + kOneWayTolerance)) continue;
        }
        if (otherDynamic && !other->Awake) Wake(*other);
        Contact c;
        c.A = SolverBodyOf(static_cast<int>(ai));
        c.B = otherDynamic ? SolverBodyOf(B.Body) : -1;
        c.OtherVelocity = otherDynamic ? Vector2{} : otherVelocity;
        c.Normal = pen.Normal;
        c.Depth = pen.Depth;
        c.Friction = std::sqrt(A.Friction * B.Friction);
        const float inverseB = otherDynamic ? other->InverseMass : 0.0f;
        c.Mass = 1.0f / (a.InverseMass + inverseB);
        const float restitution = std::max(A.Bounciness, B.Bounciness);
        c.Bounce = approach < -kRestitutionThreshold ? -restitution * approach : 0.0f;
        c.Key = static_cast<std::uint64_t>(A.Order) << 32 | B.Order;
        _contacts.push_back(c);
      }
    }
  }
}

void Physics2D::WarmStart() {
  // Contacts come out in the same order step after step, so the previous step's list is walked
  // alongside; a pair that is new, or an impact, starts from nothing.
  constexpr std::size_t kLookAhead = 4;
  SolverBody* bodies = _solverBodies.data();
  std::size_t cursor = 0;
  for (Contact& c : _contacts) {
    std::size_t found = _remembered.size();
    for (std::size_t j = cursor; j < _remembered.size() && j < cursor + kLookAhead; ++j)
      if (_remembered[j].Key == c.Key) {
        found = j;
        break;
      }
    if (found == _remembered.size()) continue;
    cursor = found + 1;
    if (c.Bounce > 0) continue;
    c.NormalImpulse = _remembered[found].NormalImpulse;
    c.TangentImpulse = _remembered[found].TangentImpulse;
    const Vector2 impulse = c.Normal * c.NormalImpulse + Vector2{-c.Normal.y, c.Normal.x} * c.TangentImpulse;
    bodies[c.A].Velocity += impulse * bodies[c.A].InverseMass;
    if (c.B >= 0) bodies[c.B].Velocity -= impulse * bodies[c.B].InverseMass;
  }
}

void Physics2D::SolveVelocities(float dt) {
  WarmStart();
  SolverBody* bodies = _solverBodies.data();
  for (int iteration = 0; iteration < kVelocityIterations; ++iteration) {
    // Resting contacts settle in a pass or two; later passes that change nothing are skipped.
    float largestChange = 0;
    for (Contact& c : _contacts) {
      SolverBody& a = bodies[c.A];
      SolverBody* b = c.B >= 0 ? &bodies[c.B] : nullptr;
      const float inverseB = b ? b->InverseMass : 0.0f;
      const Vector2 n = c.Normal;
      Vector2 relative = a.Velocity - (b ? b->Velocity : c.OtherVelocity);
      const float vn = Vector2::Dot(relative, n);
      const float total = std::max(c.NormalImpulse + (c.Bounce - vn) * c.Mass, 0.0f);
      const float dn = total - c.NormalImpulse;
      c.NormalImpulse = total;
      a.Velocity += n * (dn * a.InverseMass);
      if (b) b->Velocity -= n * (dn * inverseB);

      const Vector2 t{-n.y, n.x};
      relative = a.Velocity - (b ? b->Velocity : c.OtherVelocity);
      const float vt = Vector2::Dot(relative, t);
      const float limit = c.Friction * c.NormalImpulse;
      const float tangent = std::clamp(c.TangentImpulse - vt * c.Mass, -limit, limit);
      const float dtangent = tangent - c.TangentImpulse;
      c.TangentImpulse = tangent;
      a.Velocity += t * (dtangent * a.InverseMass);
      if (b) b->Velocity -= t * (dtangent * inverseB);
      largestChange = std::max(largestChange, std::max(std::fabs(dn), std::fabs(dtangent)) * std::max(a.InverseMass, inverseB));
    }
    if (largestChange < kSettledImpulse) break;
  }
  for (const SolverBody& sb : _solverBodies) _bodies[static_cast<std::size_t>(sb.Body)].Velocity = sb.Velocity;
  _remembered.clear();
  for (const Contact& c : _contacts) _remembered.push_back({c.Key, c.NormalImpulse, c.TangentImpulse});
  // Contacts do not turn bodies, but a spinning body rubs its spin off on what it touches.
  for (const Contact& c : _contacts) {
    const float keep = 1.0f / (1.0f + kSpinRub * c.Friction * dt);
    _bodies[static_cast<std::size_t>(bodies[c.A].Body)].AngularVelocity *= keep;
    if (c.B >= 0) _bodies[static_cast<std::size_t>(bodies[c.B].Body)].AngularVelocity *= keep;
  }
}

void Physics2D::SolvePositions() {
  SolverBody* bodies = _solverBodies.data();
  for (int iteration = 0; iteration < kPositionIterations; ++iteration)
    for (const Contact& c : _contacts) {
      SolverBody& a = bodies[c.A];
      SolverBody* b = c.B >= 0 ? &bodies[c.B] : nullptr;
      const float inverseB = b ? b->InverseMass : 0.0f;
      // Depth left after the corrections so far, so that two contacts on one floor do not push twice.
      const Vector2 moved = a.Correction - (b ? b->Correction : Vector2{});
      const float depth = c.Depth - Vector2::Dot(moved, c.Normal);
      const float push = std::min(kBaumgarte * (depth - kSlop), kMaxCorrection);
      if (push <= 0) continue;
      const float share = push / (a.InverseMass + inverseB);
      a.Correction += c.Normal * (share * a.InverseMass);
      if (b) b->Correction -= c.Normal * (share * inverseB);
    }
  for (const SolverBody& sb : _solverBodies) {
    if (sb.Correction == Vector2{}) continue;
    Body& b = _bodies[static_cast<std::size_t>(sb.Body)];
    b.Position += sb.Correction;
    b.Moved = true;
    PlaceBodyProxies(b, false);
  }
}

void Physics2D::WriteBack() {
  for (auto& b : _bodies) {
    if (!b.Component || !b.Moved) continue;
    Transform& t = b.Object->GetTransform();
    const bool child = t.Parent() != nullptr;
    if (!(b.Position == b.WrittenPosition)) {
      const float z = child ? t.Position().z : t.LocalPosition().z;
      t.SetPosition({b.Position.x, b.Position.y, z});
      // Read back through the parent's matrices, so the next read does not mistake rounding for a move.
      b.WrittenPosition = child ? ReadPose(t).Position : b.Position;
    }
    if (b.Angle != b.WrittenAngle) {
      t.SetRotation(Quaternion::Euler(0, 0, b.Angle));
      b.WrittenRotation = t.Rotation();
      b.WrittenAngle = b.Angle;
    }
  }
}

void Physics2D::UpdateSleep(float dt) {
  for (auto& b : _bodies) {
    if (!b.Component || !b.Simulated || b.Type != BodyType::Dynamic || !b.Awake) continue;
    if (!b.CanSleep || b.Velocity.SqrMagnitude() > kSleepSpeed * kSleepSpeed ||
        std::fabs(b.AngularVelocity) > kSleepSpin) {
      b.SleepTime = 0;
      continue;
    }
    b.SleepTime += dt;
    if (b.SleepTime >= kTimeToSleep) {
      b.Awake = false;
      _someoneAsleep = true;
      b.SleepTime = 0;
      b.Velocity = {};
      b.AngularVelocity = 0;
    }
  }
}

void Physics2D::FindTriggerPairs() {
  for (const Body& b : _bodies)
    if (b.Component && b.Simulated)
      for (auto id : b.Proxies)
        if (_proxies[id].InWorld && !(_proxies[id].Shape.Box == _proxies[id].PassBox)) MarkDirty(id);
  _newPairs.clear();
  auto changed = [this](const Proxy& p) { return _allDirty || p.Dirty; };
  // A pair of two colliders that did not change since the last pass still holds.
  for (const Pair& pair : _pairs)
    if (!changed(_proxies[pair.A]) && !changed(_proxies[pair.B])) _newPairs.push_back(pair);
  // Changed colliders look for their partners afresh.
  auto look = [&](std::uint32_t i) {
    const Proxy& p = _proxies[i];
    if (!p.Collider || !p.InWorld) return;
    // Partners are picked as the grid is walked: only a trigger on a layer that meets this one.
    _scratch.clear();
    // A solid collider only pairs with triggers.
    _grid.Query(p.Shape.Box, MeetsLayers(p.Layer), {.Solids = p.Trigger}, [this, &p, i](std::uint32_t id) {
      const Proxy& q = _proxies[id];
      if (id != i && q.Object != p.Object && (p.Trigger || q.Trigger) && Collides(p.Layer, q.Layer)) _scratch.push_back(id);
    });
    for (std::uint32_t id : _scratch) {
      const Proxy& q = _proxies[id];
      if (!physics_detail::Overlap(p.Shape, q.Shape)) continue;
      const bool pFirst = p.Order < q.Order;
      const std::uint32_t lo = pFirst ? i : id;
      const std::uint32_t hi = pFirst ? id : i;
      _newPairs.push_back({static_cast<std::uint64_t>(_proxies[lo].Order) << 32 | _proxies[hi].Order, lo, hi});
    }
  };
  if (_allDirty)
    for (std::uint32_t i = 0; i < _proxies.size(); ++i) look(i);
  else
    for (std::uint32_t i : _dirty) look(i);
  for (std::uint32_t i : _dirty) {
    _proxies[i].Dirty = false;
    _proxies[i].PassBox = _proxies[i].Shape.Box;
  }
  _dirty.clear();
  _allDirty = false;
  // Two changed colliders find each other twice.
  std::sort(_newPairs.begin(), _newPairs.end(), [](const Pair& a, const Pair& b) { return a.Key < b.Key; });
  _newPairs.erase(std::unique(_newPairs.begin(), _newPairs.end(), [](const Pair& a, const Pair& b) { return a.Key == b.Key; }),
                  _newPairs.end());
  // Both lists are sorted by key: first what ended, then what began.
  auto event = [this](const Pair& pair, bool enter) {
    return Event{_proxies[pair.A].Collider, _proxies[pair.B].Collider, enter};
  };
  for (std::size_t i = 0, j = 0; i < _pairs.size(); ++i) {
    while (j < _newPairs.size() && _newPairs[j].Key < _pairs[i].Key) ++j;
    if (j == _newPairs.size() || _newPairs[j].Key != _pairs[i].Key) _events.push_back(event(_pairs[i], false));
  }
  for (std::size_t i = 0, j = 0; j < _newPairs.size(); ++j) {
    while (i < _pairs.size() && _pairs[i].Key < _newPairs[j].Key) ++i;
    if (i == _pairs.size() || _pairs[i].Key != _newPairs[j].Key) _events.push_back(event(_newPairs[j], true));
  }
  _pairs.swap(_newPairs);
}

void Physics2D::Deliver() {
  if (_delivering) return;
  _delivering = true;
  // By index: listeners may queue more (a collider they switch off), which this same walk delivers.
  for (std::size_t i = 0; i < _events.size(); ++i) {
    if (_events[i].A && _events[i].B) Notify(*_events[i].A, *_events[i].B, _events[i].Enter);
    if (_events[i].A && _events[i].B) Notify(*_events[i].B, *_events[i].A, _events[i].Enter);
  }
  _events.clear();
  _delivering = false;
}

void Physics2D::Notify(Collider2D& self, Collider2D& other, bool enter) {
  _listeners.clear();
  self.GetGameObject().ForEachComponent([this](Component& c) {
    if (auto* listener = dynamic_cast<ITriggerListener*>(&c)) _listeners.push_back({Ref<Component>(&c), listener});
  });
  if (_listeners.empty()) return;
  _listenersRan = true;
  for (const Heard& heard : _listeners) {
    Component* owner = heard.Owner.Get();
    if (!owner) continue;
    try {
      if (enter)
        heard.Listener->OnTriggerEnter2D(other);
      else
        heard.Listener->OnTriggerExit2D(other);
    } catch (const std::exception& e) {
      Log::Exception(e, std::string(enter ? "OnTriggerEnter2D" : "OnTriggerExit2D") + " of " + owner->Name());
    } catch (...) {
      Log::Error(std::string(enter ? "OnTriggerEnter2D" : "OnTriggerExit2D") + " of " + owner->Name() +
                 " failed with an unknown error");
    }
  }
}

std::uint64_t Physics2D::StateHash() const {
  std::uint64_t h = 14695981039346656037ull;
  HashValue(h, _stepCount);
  for (const auto& b : _bodies) {
    if (!b.Component) continue;
    HashValue(h, b.Position.x);
    HashValue(h, b.Position.y);
    HashValue(h, b.Angle);
    HashValue(h, b.Velocity.x);
    HashValue(h, b.Velocity.y);
    HashValue(h, b.AngularVelocity);
    HashValue(h, static_cast<std::uint8_t>(b.Awake));
  }
  return h;
}

// [SECTION] queries

void Physics2D::SortByOrder(std::vector<std::uint32_t>& ids) const {
  std::sort(ids.begin(), ids.end(), [this](std::uint32_t a, std::uint32_t b) { return _proxies[a].Order < _proxies[b].Order; });
}

int Physics2D::Collect(const WorldShape& shape, const ContactFilter2D& filter, int exclude,
                       std::vector<Collider2D*>& results) {
  results.clear();
  _scratch.clear();
  _grid.Query(shape.Box, LayersOf(filter), KindsOf(filter), [&](std::uint32_t id) {
    const Proxy& p = _proxies[id];
    if (static_cast<int>(id) == exclude || !filter.Accepts(p.Layer, p.Trigger)) return;
    if (physics_detail::Overlap(shape, p.Shape)) _scratch.push_back(id);
  });
  SortByOrder(_scratch);
  for (auto id : _scratch) results.push_back(_proxies[id].Collider);
  return static_cast<int>(results.size());
}

int Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& results) {
  if (collider._system != this || !collider.InWorld()) {
    results.clear();
    return 0;
  }
  return Collect(collider.CurrentShape(), filter, collider._proxy, results);
}

int Physics2D::OverlapBox(Vector2 center, Vector2 size, const ContactFilter2D& filter,
                          std::vector<Collider2D*>& results) {
  const Vector2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  return Collect(physics_detail::BoxShape(center, half), filter, -1, results);
}

int Physics2D::OverlapPoint(Vector2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
  results.clear();
  _scratch.clear();
  _grid.Query(Aabb{point, point}, LayersOf(filter), KindsOf(filter), [&](std::uint32_t id) {
    const Proxy& p = _proxies[id];
    if (filter.Accepts(p.Layer, p.Trigger) && physics_detail::ContainsPoint(p.Shape, point)) _scratch.push_back(id);
  });
  SortByOrder(_scratch);
  for (auto id : _scratch) results.push_back(_proxies[id].Collider);
  return static_cast<int>(results.size());
}

RaycastHit2D Physics2D::Cast(const Aabb& box, Vector2 direction, float distance, const ContactFilter2D& filter) {
  RaycastHit2D hit;
  const float length = direction.Magnitude();
  if (!(length > 0) || !(distance >= 0) || !std::isfinite(distance)) return hit;
  const Vector2 translation = direction * (distance / length);
  // Only what the filter takes is swept (a crowd of creeps' hit boxes is passed over at once).
  _scratch.clear();
  _grid.Query(Aabb::Union(box, box.Translated(translation)), LayersOf(filter), KindsOf(filter), [this, &filter](std::uint32_t id) {
    if (filter.Accepts(_proxies[id].Layer, _proxies[id].Trigger)) _scratch.push_back(id);
  });
  int best = -1;
  Sweep bestSweep;
  for (std::uint32_t id : _scratch) {
    const Proxy& p = _proxies[id];
    Sweep s;
    if (!physics_detail::SweepBox(box, translation, p.Shape, s)) continue;
    if (p.OneWay && !(s.Normal.y > 0)) continue;
    const bool better = best < 0 || s.Fraction < bestSweep.Fraction ||
                        (s.Fraction == bestSweep.Fraction && p.Order < _proxies[static_cast<std::size_t>(best)].Order);
    if (better) {
      best = static_cast<int>(id);
      bestSweep = s;
    }
  }
  if (best < 0) return hit;
  const Proxy& p = _proxies[static_cast<std::size_t>(best)];
  const Vector2 moved = translation * bestSweep.Fraction;
  const Aabb at = box.Translated(moved);
  hit.Collider = p.Collider;
  hit.Fraction = bestSweep.Fraction;
  hit.Distance = distance * bestSweep.Fraction;
  hit.Normal = bestSweep.Normal;
  hit.Centroid = at.Center();
  hit.Point = at.Min == at.Max ? at.Min : physics_detail::ContactPoint(at, p.Shape, bestSweep.Normal);
  return hit;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, const ContactFilter2D& filter) {
  return Cast(Aabb{origin, origin}, direction, distance, filter);
}

RaycastHit2D Physics2D::BoxCast(Vector2 center, Vector2 size, Vector2 direction, float distance,
                                const ContactFilter2D& filter) {
  const Vector2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  return Cast(Aabb{center - half, center + half}, direction, distance, filter);
}

}  // namespace hopscape
