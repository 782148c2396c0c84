// Physics2D's own part: the frame's steps, the settings, and the public calls, which go on to the
// world's state (detail/PhysicsWorld.h).

#include "platform/physics/Physics2D.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/Clock.h"

namespace hopscape {

namespace {

// Frame times summed in doubles miss an exact multiple of the step by a hair.
constexpr double STEP_EPSILON = 1e-9;

void CheckLayer(int layer) {
  if (layer < 0 || layer >= Layers::COUNT) throw std::out_of_range("Physics2D: layer " + std::to_string(layer) + " out of range");
}

}  // namespace

Physics2D::Physics2D(World& world) : _world(world), _state(*this) {
  _hook = _world.Loop().AddHook(FramePhase::Physics, [this] { RunFrame(); });
}

Physics2D::~Physics2D() { _world.Loop().RemoveHook(_hook); }

Physics2D& Physics2D::Current() { return World::Current().GetSystem<Physics2D>(); }

// [SECTION] settings

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  CheckLayer(a);
  CheckLayer(b);
  _state._allDirty = true;
  std::uint32_t* masks = _state._collisionMasks;
  if (ignore) {
    masks[a] &= ~(1u << b);
    masks[b] &= ~(1u << a);
  } else {
    masks[a] |= 1u << b;
    masks[b] |= 1u << a;
  }
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) const {
  CheckLayer(a);
  CheckLayer(b);
  return !_state.Collides(a, b);
}

LayerMask Physics2D::GetLayerCollisionMask(int layer) const {
  CheckLayer(layer);
  return LayerMask{_state._collisionMasks[layer]};
}

// [SECTION] queries

int Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& results) {
  return _state.OverlapCollider(collider, filter, results);
}

int Physics2D::OverlapBox(Vector2 center, Vector2 size, const ContactFilter2D& filter,
                          std::vector<Collider2D*>& results) {
  return _state.OverlapBox(center, size, filter, results);
}

int Physics2D::OverlapPoint(Vector2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
  return _state.OverlapPoint(point, filter, results);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, const ContactFilter2D& filter) {
  return _state.Raycast(origin, direction, distance, filter);
}

RaycastHit2D Physics2D::BoxCast(Vector2 center, Vector2 size, Vector2 direction, float distance,
                                const ContactFilter2D& filter) {
  return _state.BoxCast(center, size, direction, distance, filter);
}

// [SECTION] syncing

void Physics2D::SyncTransforms() { _state.Sync(false); }

void Physics2D::SyncTransforms(const GameObject& root) {
  // Walked afresh each time, into a list kept only for its capacity.
  _state._oneOffTree.Owner = nullptr;
  _state.SyncTree(root, _state._oneOffTree);
}

void Physics2D::SyncTransforms(const GameObject& root, ColliderTree& tree) { _state.SyncTree(root, tree); }

// [SECTION] stepping

void Physics2D::RunFrame() {
  _state.BeginFrame();
  _accumulator += Clock::Main().DeltaTime();
  int steps = 0;
  while (steps < MAX_STEPS_PER_FRAME && _accumulator >= FIXED_STEP - STEP_EPSILON) {
    _accumulator -= FIXED_STEP;
    // Listeners of the previous step may have moved things.
    if (steps > 0 && _state._listenersRan) _state.Sync(false);
    _state.StepOnce(static_cast<float>(FIXED_STEP));
    _state.Deliver();
    ++steps;
  }
  // A stall owes more steps than the cap: the rest is dropped rather than carried on.
  if (_accumulator >= FIXED_STEP - STEP_EPSILON) _accumulator = std::fmod(_accumulator, FIXED_STEP);
}

void Physics2D::Step() {
  _state.Sync(false);
  _state.StepOnce(static_cast<float>(FIXED_STEP));
  _state.Deliver();
}

std::uint64_t Physics2D::StateHash() const { return _state.StateHash(); }

}  // namespace hopscape
