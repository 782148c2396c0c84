// Contact generation: each awake dynamic body's solid colliders against the solids they press
// into, with one-way platforms' landing rule, in a fixed order whatever the grid's history.

#include "platform/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace hopscape::physics_detail {

// Adds the body to the solver's list on first use and returns the same index afterwards, so all
// contacts of one body share one velocity. FindContacts must reset the index table first.
int PhysicsWorld::SolverBodyOf(int body) {
  int& index = _solverIndex[static_cast<std::size_t>(body)];
  if (index < 0) {
    const Body& b = _bodies[static_cast<std::size_t>(body)];
    index = static_cast<int>(_solverBodies.size());
    _solverBodies.push_back({b.Velocity, {}, b.InverseMass, body});
  }
  return index;
}

void PhysicsWorld::FindContacts() {
  _contacts.clear();
  _solverBodies.clear();
  _solverIndex.assign(_bodies.size(), -1);
  _stepAwake.assign(_bodies.size(), 0);
  // Awake flags are copied before the search because Wake changes them during it. If body 5 wakes
  // sleeping body 2, the copy still says 2 is asleep, so 5 keeps the pair for all its colliders;
  // the live flag would leave it to 2, whose turn has passed.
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
      // The box is widened so that sleepers close by are found too; only Penetrate decides what is
      // a contact.
      _grid.Query(A.Shape.Box.Inflated(WAKE_MARGIN), MeetsLayers(A.Layer), {.Triggers = false}, [this](std::uint32_t id) { _scratch.push_back(id); });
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
        if (!Penetrate(A.Shape, B.Shape, pen)) {
          // A near miss wakes a sleeper only if this body moved in the step, so a still neighbour
          // does not disturb it.
          if (otherDynamic && !other->Awake && !(a.StepDelta == Vector2{})) Wake(*other);
          continue;
        }
        const Vector2 otherVelocity = other ? other->StepVelocity : Vector2{};
        const Vector2 relative = a.Velocity - otherVelocity;
        const float approach = Vector2::Dot(relative, pen.Normal);
        if (B.OneWay && !otherDynamic) {
          // Lands only on the top, only coming down, and only if it was above it before this step.
          const Vector2 travel = a.StepDelta - (other ? other->StepDelta : Vector2{});
          // Movement is relative to the platform. Falling 0.2 onto a flat top allows a depth up to
          // 0.25 with the tolerance; anything deeper was already below the top before the step.
          const float fell = std::max(0.0f, -Vector2::Dot(travel, pen.Normal));
          if (!(pen.Normal.y > 0.5f && approach <= 0 && pen.Depth <= fell + ONE_WAY_TOLERANCE)) continue;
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
        // The mass felt along the normal: a 2 kg body against something immovable gives 2, against
        // another 2 kg body 1. The first body is dynamic, so the sum is not zero.
        c.Mass = 1.0f / (a.InverseMass + inverseB);
        const float restitution = std::max(A.Bounciness, B.Bounciness);
        // A negative approach means closing in: at -4 with bounciness 0.5 the body leaves at 2,
        // while at -1 or slower it does not bounce.
        c.Bounce = approach < -RESTITUTION_THRESHOLD ? -restitution * approach : 0.0f;
        c.Key = static_cast<std::uint64_t>(A.Order) << 32 | B.Order;
        _contacts.push_back(c);
      }
    }
  }
}

}  // namespace hopscape::physics_detail
