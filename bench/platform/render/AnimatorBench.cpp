// The animators' frame: many creeps and gems running, jumping and landing, each showing its frame
// in its sprite renderer, as the Animators phase does it every frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace hopscape {
namespace {

// Builds a state whose sprites carry only a name, "Running_0" to "Running_7" for eight frames.
// Despite the function's name, passing false for `loop` gives a state that plays once, as Landing
// does.
AnimatorStateDef Looping(const std::string& name, int frames, bool loop = true) {
  AnimatorStateDef s{name, {}, 12, loop, 1};
  for (int i = 0; i < frames; ++i) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = name + "_" + std::to_string(i);
    s.Frames.push_back(std::move(sprite));
  }
  return s;
}

void BM_AnimatorUpdate(benchmark::State& state) {
  World world;
  Clock::Main().Reset();
  using C = AnimatorCondition;
  // One controller serves every animator, so its 15 sprites are built once, outside the timing.
  // Losing Grounded leads from Running to Airborne; regaining it with ySpeed below 0.1 leads to
  // Landing, whose way back to Running needs no condition.
  const auto controller =
      AnimatorController::Create({"Creep",
                                  {Looping("Running", 8), Looping("Airborne", 4), Looping("Landing", 3, false)},
                                  "Running",
                                  {AnimatorParameterDef::Bool("Grounded", true), AnimatorParameterDef::Float("ySpeed"),
                                   AnimatorParameterDef::Trigger("Drain")},
                                  {{"Running", "Airborne", {C::IsFalse("Grounded")}},
                                   {"Airborne", "Landing", {C::IsTrue("Grounded"), C::Less("ySpeed", 0.1f)}},
                                   {"Landing", "Running", {}, 1.0f},
                                   {"", "Running", {C::Triggered("Drain")}}}});
  std::vector<Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& object = GameObject::Create("creep");
    object.AddComponent<SpriteRenderer>();
    animators.push_back(&object.AddComponent<Animator>(controller));
  }
  AnimatorSystem& system = AnimatorSystem::Current();
  long frame = 0;
  for (auto _ : state) {
    // A few creeps change their mind every frame, as in a round.
    for (std::size_t i = static_cast<std::size_t>(frame % 16); i < animators.size(); i += 16) {
      animators[i]->SetBool("Grounded", (frame / 16) % 2 == 0);
      // Always below the 0.1 limit, so Grounded alone decides when a creep lands.
      animators[i]->SetFloat("ySpeed", -1);
    }
    Clock::Main().Advance(FrameLoop::HEADLESS_STEP);
    system.Update();
    ++frame;
  }
  // back() needs at least one animator, so the benchmark's argument must not be 0.
  benchmark::DoNotOptimize(animators.back()->CurrentFrameIndex());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorUpdate)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hopscape
