// The physics world's behaviour, pinned: a scripted little stage is run for 600 steps and its
// whole end state, with every trigger notification on the way, is folded into one number that
// stands in this file. Any change to how bodies move, collide, sleep or notify changes it.
//
// A deliberate change of behaviour updates PINNED_STATE in the same commit that makes it (and
// says so); a refactoring that should change nothing must leave it as it is.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SlopeCollider2D.h"
#include "platform/physics/TriggerListener.h"
#include "support/PhysicsStage.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::AddBox;

constexpr std::uint64_t PINNED_STATE = 13483718009791061057ull;
constexpr int STEPS = 600;

// FNV-1a over the bit patterns, so that -0 and 0, or two NaNs, are told apart.
class Fold {
 public:
  template <class T>
  void Add(const T& value) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    for (unsigned char b : bytes) {
      _hash ^= b;
      _hash *= 1099511628211ull;
    }
  }
  void Add(const std::string& text) {
    Add(text.size());
    for (char c : text) Add(c);
  }
  std::uint64_t Value() const { return _hash; }

 private:
  std::uint64_t _hash = 14695981039346656037ull;
};

// Folds each notification it hears, with the step it came in.
class TriggerFold : public Component, public ITriggerListener {
 public:
  TriggerFold(Fold* fold, std::vector<std::string>* trace) : _fold(fold), _trace(trace) {}
  void OnTriggerEnter2D(Collider2D& other) override { Note('+', other); }
  void OnTriggerExit2D(Collider2D& other) override { Note('-', other); }

 private:
  void Note(char what, Collider2D& other) {
    const std::string line = std::to_string(Physics2D::Current().StepCount()) + " " + GetGameObject().Name() + what +
                             other.GetGameObject().Name();
    _fold->Add(line);
    _trace->push_back(line);
  }
  Fold* _fold;
  std::vector<std::string>* _trace;
};

struct Outcome {
  std::uint64_t Hash = 0;
  std::vector<std::string> Trace;
  int Asleep = 0;
};

Rigidbody2D& AddBody(Collider2D& collider, const Rigidbody2DDef& def) {
  return collider.GetGameObject().AddComponent<Rigidbody2D>(def);
}

Outcome RunStage() {
  // Before the world: its teardown still notifies (those exits are not part of the run).
  Fold fold;
  std::vector<std::string> trace;
  Outcome out;
  testing::TestWorld world;
  auto& physics = Physics2D::Current();

  // The stage: a floor, a ramp each way, a one-way ledge, walls at both ends.
  AddBox("floor", {0, -1}, {30, 2});
  AddBox("wallLeft", {-15.5f, 4}, {1, 12});
  AddBox("wallRight", {15.5f, 4}, {1, 12});
  auto& rampUp = GameObject::Create("rampUp");
  rampUp.GetTransform().SetPosition({6, 1, 0});
  rampUp.AddComponent<SlopeCollider2D>(SlopeCollider2DDef{.Size = {4, 2}});
  auto& rampDown = GameObject::Create("rampDown");
  rampDown.GetTransform().SetPosition({-8, 0.75f, 0});
  rampDown.AddComponent<SlopeCollider2D>(SlopeCollider2DDef{.Size = {3, 1.5f}, .RisesToRight = false, .Friction = 0.1f});
  AddBox("ledge", {-2, 3}, {5, 0.4f}).SetOneWay(true);

  // Two trigger zones that listen: one on the floor, one up in the air above the ledge.
  auto& pit = AddBox("pit", {1, 0.5f}, {3, 1}, Layers::DEFAULT, true);
  pit.GetGameObject().AddComponent<TriggerFold>(&fold, &trace);
  auto& sky = AddBox("sky", {-2, 5}, {4, 2}, Layers::DEFAULT, true);
  sky.GetGameObject().AddComponent<TriggerFold>(&fold, &trace);

  // Falling things of several shapes and weights: crates, a plank, a falling wedge, a bouncy ball
  // of a box, and a crate of two boxes.
  std::vector<Rigidbody2D*> bodies;
  for (int i = 0; i < 6; ++i) {
    auto& crate = AddBox("crate" + std::to_string(i), {-6.0f + 2.1f * static_cast<float>(i), 4.0f + 0.9f * static_cast<float>(i % 3)},
                         {0.6f, 0.6f}, Layers::DEBRIS);
    bodies.push_back(&AddBody(crate, {.Mass = 1.0f + 0.5f * static_cast<float>(i), .AngularVelocity = 40.0f * static_cast<float>(i % 2)}));
  }
  auto& plank = AddBox("plank", {-2, 7}, {2.4f, 0.3f}, Layers::DEBRIS);
  bodies.push_back(&AddBody(plank, {.Mass = 2, .LinearDamping = 0.1f}));
  auto& wedgeObject = GameObject::Create("wedge");
  wedgeObject.SetLayer(Layers::DEBRIS);
  wedgeObject.GetTransform().SetPosition({6.5f, 6, 0});
  auto& wedge = wedgeObject.AddComponent<SlopeCollider2D>(SlopeCollider2DDef{.Size = {1, 0.8f}});
  bodies.push_back(&AddBody(wedge, {.Mass = 1.5f}));
  auto& ball = AddBox("ball", {9, 8}, {0.5f, 0.5f}, Layers::DEBRIS);
  ball.SetBounciness(0.7f);
  ball.SetFriction(0.1f);
  bodies.push_back(&AddBody(ball, {.Mass = 0.5f}));
  auto& pair = AddBox("double", {-11, 5}, {0.8f, 0.8f}, Layers::DEBRIS);
  pair.GetGameObject().AddComponent<BoxCollider2D>(BoxCollider2DDef{.Offset = {0.6f, 0.5f}, .Size = {0.4f, 0.4f}});
  bodies.push_back(&AddBody(pair, {.Mass = 3, .FreezeRotation = true}));

  // A runner: kept awake, runs by itself and turns at the walls, jumps on a schedule.
  auto& runnerBox = AddBox("runner", {-12, 1}, {0.8f, 1.2f}, Layers::PLAYER);
  runnerBox.SetFriction(0);
  auto& runner = AddBody(runnerBox, {.CanSleep = false, .FreezeRotation = true});
  bodies.push_back(&runner);
  // A lift that carries and pushes.
  auto& liftBox = AddBox("lift", {11, 1}, {2, 0.4f});
  auto& lift = AddBody(liftBox, {.Type = BodyType::Kinematic});
  bodies.push_back(&lift);

  float heading = 1;
  int frame = 0;
  while (physics.StepCount() < STEPS) {
    const std::int64_t step = physics.StepCount();
    const Vector2 at = runner.Position();
    if ((heading > 0 && at.x > 13) || (heading < 0 && at.x < -13)) heading = -heading;
    runner.SetVelocity({4.5f * heading, runner.Velocity().y});
    if (frame % 75 == 30) runner.AddForce({0, 7}, ForceMode::Impulse);
    lift.MovePosition({11, 1.0f + 2.0f * static_cast<float>((step / 100) % 2) + 0.02f * static_cast<float>(step % 100)});
    if (frame == 120) bodies[2]->AddForce({-5, 4}, ForceMode::Impulse);
    if (frame == 200) bodies[6]->AddTorque(3, ForceMode::Impulse);
    if (frame % 90 == 45) bodies[static_cast<std::size_t>(frame / 90) % 6]->AddForce({2.5f, 0}, ForceMode::Force);
    if (frame == 260) bodies[4]->SetSimulated(false);
    if (frame == 330) bodies[4]->SetSimulated(true);
    if (frame == 400) physics.IgnoreLayerCollision(Layers::PLAYER, Layers::DEBRIS);
    world.Step();
    ++frame;
  }

  fold.Add(physics.StepCount());
  for (const Rigidbody2D* body : bodies) {
    fold.Add(body->Position().x);
    fold.Add(body->Position().y);
    fold.Add(body->Rotation());
    fold.Add(body->Velocity().x);
    fold.Add(body->Velocity().y);
    fold.Add(body->AngularVelocity());
    fold.Add(body->IsAwake());
    out.Asleep += body->IsAwake() ? 0 : 1;
  }
  out.Hash = fold.Value();
  out.Trace = trace;
  return out;
}

TEST(Physics2DPinnedStateTest, TheScriptedStageEndsInThePinnedState) {
  const Outcome out = RunStage();
  // The script must keep exercising what it is meant to: sleepers and both kinds of notification.
  EXPECT_GT(out.Asleep, 0);
  bool enter = false, exit = false;
  for (const std::string& line : out.Trace) {
    enter = enter || line.find('+') != std::string::npos;
    exit = exit || line.find('-', line.find(' ')) != std::string::npos;
  }
  EXPECT_TRUE(enter && exit) << out.Trace.size() << " notifications";
  std::string trace;
  for (const std::string& line : out.Trace) trace += line + "\n";
  EXPECT_EQ(out.Hash, PINNED_STATE) << "the physics behave differently: if that is meant, pin the new value\n"
                                    << out.Asleep << " bodies asleep, notifications:\n" << trace;
}

}  // namespace
}  // namespace hopscape
