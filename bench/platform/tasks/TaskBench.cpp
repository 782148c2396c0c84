// Round trip of the task machinery: complete a completion source and resume the routine that
// awaits it through the main-thread scheduler.

#include <benchmark/benchmark.h>

#include "platform/engine/World.h"
#include "platform/tasks/Scheduler.h"
#include "platform/tasks/TaskCompletionSource.h"

namespace hopscape {
namespace {

// Waits on whatever source is current, forever.
Task<void> Awaiter(TaskCompletionSource<int>** current, long* sum) {
  for (;;) {
    const int v = co_await (*current)->GetTask();
    *sum += v;
  }
}

void BM_CompletionSourceRoundTrip(benchmark::State& state) {
  World world;
  auto& scheduler = world.GetScheduler();
  long sum = 0;
  TaskCompletionSource<int> first;
  TaskCompletionSource<int>* current = &first;
  auto routine = Awaiter(&current, &sum);
  for (auto _ : state) {
    TaskCompletionSource<int> next;
    TaskCompletionSource<int>* completing = current;
    current = &next;
    completing->SetResult(1);  // posts the routine ...
    scheduler.RunPosted();     // ... which resumes and awaits `next`
    first = next;              // keep `next` alive after this scope
    current = &first;
  }
  benchmark::DoNotOptimize(sum);
  scheduler.Clear();
}
BENCHMARK(BM_CompletionSourceRoundTrip);

}  // namespace
}  // namespace hopscape
