#include "core/Rndm.h"

#include <benchmark/benchmark.h>

namespace hopscape {
namespace {

// One xorshift step; the generator is on the path of every daily-challenge pick and result shuffle.
void BM_RndmNext(benchmark::State& state) {
  Rndm rng(1);
  for (auto _ : state) benchmark::DoNotOptimize(rng.Next());
}
BENCHMARK(BM_RndmNext);

}  // namespace
}  // namespace hopscape
