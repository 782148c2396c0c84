// The step: integration, the velocity passes (warm-started from the previous step's impulses)
// and position passes over the contacts, writing bodies back to their transforms, sleeping and
// waking.

#include "platform/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/MathConstants.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"

namespace hopscape::physics_detail {

void PhysicsWorld::StepOnce(float dt) {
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

void PhysicsWorld::WakeSleepersNear(const Aabb& region) {
  const Aabb near = region.Inflated(WAKE_MARGIN);
  _grid.Query(near, LayerMask{_bodyLayers}, {}, [&](std::uint32_t id) {
    const Proxy& q = _proxies[id];
    if (q.Body < 0) return;
    Body& b = _bodies[static_cast<std::size_t>(q.Body)];
    if (b.Type == BodyType::Dynamic && !b.Awake && q.Shape.Box.Overlaps(near)) Wake(b);
  });
}

float PhysicsWorld::InverseInertia(const Body& body) const {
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

void PhysicsWorld::IntegrateVelocities(float dt) {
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
      if (b.Torque != 0) b.AngularVelocity += b.Torque * InverseInertia(b) * dt * RAD_TO_DEG;
      b.AngularVelocity *= 1.0f / (1.0f + b.AngularDamping * dt);
    }
    b.Force = {};
    b.Torque = 0;
    b.StepVelocity = b.Velocity;
  }
}

void PhysicsWorld::IntegratePositions(float dt) {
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

void PhysicsWorld::PlaceBodyProxies(Body& body, bool wakeNeighbours) {
  // Rebuilt from the body's own position rather than nudged, so that no rounding piles up.
  const Pose2D pose{body.Position, body.Scale};
  for (auto id : body.Proxies) {
    Proxy& p = _proxies[id];
    const Aabb old = p.Shape.Box;
    p.Shape = BuildShape(p.Collider->_local, pose);
    // Not marked dirty here: a step moves bodies back and forth, the trigger pass compares.
    if (!p.InWorld || old == p.Shape.Box) continue;
    _grid.Update(id, p.Shape.Box);
    if (wakeNeighbours && !p.Trigger) WakeNear(Aabb::Union(old, p.Shape.Box));
  }
}

void PhysicsWorld::WarmStart() {
  // Contacts come out in the same order step after step, so the previous step's list is walked
  // alongside; a pair that is new, or an impact, starts from nothing.
  constexpr std::size_t LOOK_AHEAD = 4;
  SolverBody* bodies = _solverBodies.data();
  std::size_t cursor = 0;
  for (Contact& c : _contacts) {
    std::size_t found = _remembered.size();
    for (std::size_t j = cursor; j < _remembered.size() && j < cursor + LOOK_AHEAD; ++j)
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

void PhysicsWorld::SolveVelocities(float dt) {
  WarmStart();
  SolverBody* bodies = _solverBodies.data();
  for (int iteration = 0; iteration < VELOCITY_ITERATIONS; ++iteration) {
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
    if (largestChange < SETTLED_IMPULSE) break;
  }
  for (const SolverBody& sb : _solverBodies) _bodies[static_cast<std::size_t>(sb.Body)].Velocity = sb.Velocity;
  _remembered.clear();
  for (const Contact& c : _contacts) _remembered.push_back({c.Key, c.NormalImpulse, c.TangentImpulse});
  // Contacts do not turn bodies, but a spinning body rubs its spin off on what it touches.
  for (const Contact& c : _contacts) {
    const float keep = 1.0f / (1.0f + SPIN_RUB * c.Friction * dt);
    _bodies[static_cast<std::size_t>(bodies[c.A].Body)].AngularVelocity *= keep;
    if (c.B >= 0) _bodies[static_cast<std::size_t>(bodies[c.B].Body)].AngularVelocity *= keep;
  }
}

void PhysicsWorld::SolvePositions() {
  SolverBody* bodies = _solverBodies.data();
  for (int iteration = 0; iteration < POSITION_ITERATIONS; ++iteration)
    for (const Contact& c : _contacts) {
      SolverBody& a = bodies[c.A];
      SolverBody* b = c.B >= 0 ? &bodies[c.B] : nullptr;
      const float inverseB = b ? b->InverseMass : 0.0f;
      // Depth left after the corrections so far, so that two contacts on one floor do not push twice.
      const Vector2 moved = a.Correction - (b ? b->Correction : Vector2{});
      const float depth = c.Depth - Vector2::Dot(moved, c.Normal);
      const float push = std::min(BAUMGARTE * (depth - SLOP), MAX_CORRECTION);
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

void PhysicsWorld::WriteBack() {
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

void PhysicsWorld::UpdateSleep(float dt) {
  for (auto& b : _bodies) {
    if (!b.Component || !b.Simulated || b.Type != BodyType::Dynamic || !b.Awake) continue;
    if (!b.CanSleep || b.Velocity.SqrMagnitude() > SLEEP_SPEED * SLEEP_SPEED ||
        std::fabs(b.AngularVelocity) > SLEEP_SPIN) {
      b.SleepTime = 0;
      continue;
    }
    b.SleepTime += dt;
    if (b.SleepTime >= TIME_TO_SLEEP) {
      b.Awake = false;
      _someoneAsleep = true;
      b.SleepTime = 0;
      b.Velocity = {};
      b.AngularVelocity = 0;
    }
  }
}

}  // namespace hopscape::physics_detail
