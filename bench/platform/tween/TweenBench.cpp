// The tween engine: the frame's update of many running tweens, and the cost of starting and
// killing one once the engine has warmed up (the allocation test in TweenEngineTest shows that
// this allocates nothing).

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"

namespace hopscape {
namespace {

class Lens : public Component {
 public:
  float Size = 5;
};

// Endless tweens never finish, so every iteration updates all of them.
void StartMoves(int count, std::vector<Transform*>& targets) {
  for (int i = 0; i < count; ++i) {
    Transform& t = GameObject::Create("creep").GetTransform();
    targets.push_back(&t);
    Tweens::MoveLocal(t, {static_cast<float>(i % 17), 3, 0}, 1.0f + static_cast<float>(i % 7) * 0.1f)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo);
  }
}

void BM_TweenUpdateMoves(benchmark::State& state) {
  World world;
  Clock::Main().Reset();
  std::vector<Transform*> targets;
  StartMoves(static_cast<int>(state.range(0)), targets);
  TweenEngine& engine = TweenEngine::Current();
  for (auto _ : state) {
    Clock::Main().Advance(FrameLoop::HEADLESS_STEP);
    engine.Update();
  }
  benchmark::DoNotOptimize(targets.back()->LocalPosition());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdateMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A mix like a busy round: world moves, scales with punches, rotations, material fades and a
// getter/setter value, with assorted eases and a callback on some.
void BM_TweenUpdateMixed(benchmark::State& state) {
  World world;
  Clock::Main().Reset();
  const int count = static_cast<int>(state.range(0));
  Material& material = Material::Create("shared");
  long updates = 0;
  for (int i = 0; i < count; ++i) {
    GameObject& object = GameObject::Create("creep");
    Transform& t = object.GetTransform();
    const auto ease = static_cast<Ease>(i % EASE_COUNT);
    switch (i % 5) {
      case 0: Tweens::Move(t, {5, 1, 0}, 1.3f).SetEase(ease).SetLoops(-1, LoopType::Yoyo); break;
      case 1: Tweens::Scale(t, 1.5f, 0.7f).SetEase(ease).SetLoops(-1, LoopType::Restart); break;
      case 2: Tweens::RotateZ(t, 180, 2).SetEase(ease).SetLoops(-1, LoopType::Yoyo); break;
      case 3:
        Tweens::MaterialFloat(i % 10 == 3 ? Material::Create("own") : material, "_DissolveAmount", 1, 0.9f)
            .SetEase(ease)
            .SetLoops(-1, LoopType::Yoyo)
            .OnUpdate([&updates] { ++updates; });
        break;
      default: {
        Lens& lens = object.AddComponent<Lens>();
        Tweens::Value(lens, [](Lens& l) { return l.Size; }, [](Lens& l, float s) { l.Size = s; }, 1.0f, 0.4f)
            .SetEase(ease)
            .SetLoops(-1, LoopType::Yoyo);
      }
    }
  }
  TweenEngine& engine = TweenEngine::Current();
  for (auto _ : state) {
    Clock::Main().Advance(FrameLoop::HEADLESS_STEP);
    engine.Update();
  }
  benchmark::DoNotOptimize(updates);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdateMixed)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Start a tween with an ease, a delay and a callback, then kill it; `range(0)` other tweens run
// meanwhile (the cost must not grow with them).
void BM_TweenStartAndKill(benchmark::State& state) {
  World world;
  Clock::Main().Reset();
  std::vector<Transform*> others;
  StartMoves(static_cast<int>(state.range(0)), others);
  Transform& t = GameObject::Create("goat").GetTransform();
  for (int i = 0; i < 1000; ++i) Tweens::MoveLocal(t, {1, 0, 0}, 1).Kill();
  for (auto _ : state) {
    Tween tween = Tweens::MoveLocal(t, {1, 2, 0}, 0.5f).SetEase(Ease::OutQuad).SetDelay(0.1f).OnComplete([&t] {
      t.SetLocalScale({1, 1, 1});
    });
    tween.Kill();
  }
}
BENCHMARK(BM_TweenStartAndKill)->Arg(0)->Arg(10000);

// Starting a tween of the kind already running on the target: the start stops the old one.
void BM_TweenStartReplacing(benchmark::State& state) {
  World world;
  Clock::Main().Reset();
  Transform& t = GameObject::Create("goat").GetTransform();
  for (int i = 0; i < 1000; ++i) Tweens::Scale(t, 2.0f, 1);
  float to = 1;
  for (auto _ : state) {
    to = -to;
    benchmark::DoNotOptimize(Tweens::Scale(t, to, 0.25f));
  }
}
BENCHMARK(BM_TweenStartReplacing);

}  // namespace
}  // namespace hopscape
