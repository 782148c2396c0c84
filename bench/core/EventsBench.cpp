// Event dispatch cost per listener called.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/Events.h"

namespace hopscape {
namespace {

struct Tick : ITinloomEvent {
  int Seconds = 0;
};

struct Counter {
  long Sum = 0;
  void On(const Tick& t) { Sum += t.Seconds; }
};

void BM_EventDispatch(benchmark::State& state) {
  const auto listeners = static_cast<std::size_t>(state.range(0));
  // Sized once and not grown afterwards, so the addresses given to the bus stay valid.
  std::vector<Counter> counters(listeners);
  auto& bus = Svc::Get<Events>();
  for (auto& c : counters) bus.AddListener<Tick>(Listener<Tick>::Of<&Counter::On>(&c));
  Tick tick;
  tick.Seconds = 1;
  for (auto _ : state) {
    bus.Dispatch(tick);
  }
  // The listeners were made from addresses inside `counters`, which dies on return, so they must
  // leave the bus first.
  for (auto& c : counters) bus.RemoveListener<Tick>(Listener<Tick>::Of<&Counter::On>(&c));
  benchmark::DoNotOptimize(counters.data());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(listeners));
  // The rate is calls per second, and inverting it gives the time per call: 1,000 dispatches to 8
  // listeners in 40 microseconds read as 5 ns.
  state.counters["ns_per_listener"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(listeners),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EventDispatch)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
}  // namespace hopscape
