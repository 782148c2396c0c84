// The world's bookkeeping: registration of colliders and bodies, which proxies take part, reading
// the transforms, and the state hash.

#include "platform/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace hopscape::physics_detail {

namespace {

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

}  // namespace

PhysicsWorld::PhysicsWorld(const Physics2D& owner) : _owner(owner), _gravity(Physics2D::DEFAULT_GRAVITY), _grid(2.0f, 12) {
  std::fill(std::begin(_collisionMasks), std::end(_collisionMasks), ~0u);
}

PhysicsWorld::~PhysicsWorld() {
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

// [SECTION] registration

namespace {
// A freed slot's index when there is one, else a new slot at the end.
template <class Record, class Index>
Index TakeSlot(std::vector<Record>& slots, std::vector<Index>& free) {
  if (!free.empty()) {
    const Index id = free.back();
    free.pop_back();
    return id;
  }
  slots.emplace_back();
  return static_cast<Index>(slots.size() - 1);
}
}  // namespace

void PhysicsWorld::AddCollider(Collider2D& collider) {
  const auto id = TakeSlot(_proxies, _freeProxies);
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
  if (auto* body = p.Object->GetComponent<Rigidbody2D>(); body && body->_system == &_owner && body->_slot >= 0)
    AttachToBody(id, body->_slot);
  UpdateMembership(id);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider, bool deliver) {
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
  if (!deliver) ForgetEvents(collider);
  const bool listed = p.Dirty;
  p = Proxy{};
  p.Dirty = listed;
  _freeProxies.push_back(id);
  collider._proxy = -1;
  if (deliver) Deliver();
}

void PhysicsWorld::ColliderChanged(Collider2D& collider) {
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

void PhysicsWorld::AttachToBody(std::uint32_t proxy, int body) {
  _proxies[proxy].Body = body;
  _bodyLayers |= LayerMask::Of(_proxies[proxy].Layer & 31).Value;
  _bodies[static_cast<std::size_t>(body)].Proxies.push_back(proxy);
}

void PhysicsWorld::ReadBodyPose(Body& b) {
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

void PhysicsWorld::AddBody(Rigidbody2D& component) {
  const auto id = TakeSlot(_bodies, _freeBodies);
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
    if (!collider || collider->_system != &_owner || collider->_proxy < 0) return;
    const auto proxy = static_cast<std::uint32_t>(collider->_proxy);
    if (_proxies[proxy].Body < 0) AttachToBody(proxy, id);
  });
  // Copied: membership changes never touch the list, but keep the walk independent of it.
  const std::vector<std::uint32_t> attached = _bodies[static_cast<std::size_t>(id)].Proxies;
  for (auto proxy : attached) UpdateMembership(proxy);
  Deliver();
}

void PhysicsWorld::RemoveBody(Rigidbody2D& component) {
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

void PhysicsWorld::BodySimulationChanged(int id) {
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

void PhysicsWorld::TeleportBody(Body& body, Vector2 position) {
  Transform& t = body.Object->GetTransform();
  const float z = t.Parent() ? t.Position().z : t.LocalPosition().z;
  t.SetPosition({position.x, position.y, z});
  body.Position = position;
  body.WrittenPosition = t.Parent() ? ReadPose(t).Position : position;
  for (auto proxy : body.Proxies) ReadProxy(proxy);
  Wake(body);
}

// [SECTION] world membership

void PhysicsWorld::UpdateMembership(std::uint32_t id) {
  const Proxy& p = _proxies[id];
  const bool want = ShouldBeInWorld(p);
  if (want && !p.InWorld)
    EnterWorld(id);
  else if (!want && p.InWorld)
    LeaveWorld(id, true);
}

void PhysicsWorld::EnterWorld(std::uint32_t id) {
  Proxy& p = _proxies[id];
  p.InWorld = true;
  p.Order = _nextOrder++;
  _grid.Insert(id, p.Layer, p.Trigger, p.Shape.Box);
  ++_inWorldCount;
  MarkDirty(id);
  if (!p.Trigger) WakeNear(p.Shape.Box);
}

void PhysicsWorld::LeaveWorld(std::uint32_t id, bool emitExits) {
  Proxy& p = _proxies[id];
  p.InWorld = false;
  _grid.Remove(id);
  --_inWorldCount;
  EndPairsOf(id, emitExits);
  // What rested on it must notice that it is gone.
  if (!p.Trigger) WakeNear(p.Shape.Box);
}

void PhysicsWorld::ReadProxy(std::uint32_t id) { ReadProxyAt(id, ReadPose(_proxies[id].Object->GetTransform())); }

void PhysicsWorld::ReadProxyAt(std::uint32_t id, const Pose2D& pose) {
  Proxy& p = _proxies[id];
  p.ReadAt = Transform::ChangeClock();
  const WorldShape shape = BuildShape(p.Collider->_local, pose);
  const Aabb old = p.Shape.Box;
  p.Shape = shape;
  if (const int layer = p.Object->Layer(); layer != p.Layer) SetLayer(id, layer);
  if (!p.InWorld || old == shape.Box) return;
  MarkDirty(id);
  _grid.Update(id, shape.Box);
  if (!p.Trigger && !MovesWithDynamicBody(p)) WakeNear(Aabb::Union(old, shape.Box));
}

const WorldShape* PhysicsWorld::KeptShape(std::uint32_t proxy, const Transform& transform) const {
  const Proxy& p = _proxies[proxy];
  if (p.Body >= 0 || p.ReadAt == 0 || transform.LastChangeInChain() > p.ReadAt) return nullptr;
  return &p.Shape;
}

void PhysicsWorld::SetLayer(std::uint32_t id, int layer) {
  // Its part of the grid follows, and a body's sleepers are looked for there from now on.
  Proxy& p = _proxies[id];
  p.Layer = layer;
  if (p.Body >= 0) _bodyLayers |= LayerMask::Of(layer & 31).Value;
  if (!p.InWorld) return;
  _grid.Relist(id, layer, p.Trigger, p.Shape.Box);
  MarkDirty(id);
}

// [SECTION] syncing

void PhysicsWorld::BeginFrame() {
  _someoneAsleep = std::any_of(_bodies.begin(), _bodies.end(), [](const Body& b) { return b.Component && !b.Awake; });
  Sync(true);
}

void PhysicsWorld::Sync(bool frame) {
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

void PhysicsWorld::SyncTree(const GameObject& root, ColliderTree& tree) {
  // The colliders on the tree are found by walking it (following each object's own list of
  // colliders, rather than asking every component what it is), and the list is kept for the next
  // call until a collider comes or goes or an object changes parent anywhere.
  const Transform& top = root.GetTransform();
  const std::uint64_t hierarchy = GameObject::HierarchyVersion();
  if (tree.Owner != &_owner || tree.Links != s_colliderLinks || tree.Hierarchy != hierarchy) {
    tree.Owner = &_owner;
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
      ReadProxyAt(e.Proxy, ComposePose(rootPose, _proxies[e.Proxy].Object->GetTransform()));
    else
      ReadProxy(e.Proxy);
  }
}

std::uint64_t PhysicsWorld::StateHash() const {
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

}  // namespace hopscape::physics_detail
