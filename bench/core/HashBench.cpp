/*
 * Compares the speed of the 32-bit string hash on plain ASCII and on multi-byte UTF-8 text. Both
 * benchmarks share one loop and divide by characters, not bytes, so their figures can be compared
 * directly.
 */
#include "core/HashCode.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace hopscape {
namespace {

// 64 characters each; the second mixes two-, three- and four-byte UTF-8 forms.
constexpr std::string_view Ascii = "goat-7f3a91c2 round 12 score 004815 stomps 23 jumps 117 streak 9";
// The literal is split before "ber" because a hex escape takes every hex digit that follows, and
// `b` is one.
constexpr std::string_view Mixed =
    "Ziege \xC3\xBC" "ber den Mond \xE2\x80\x94 \xE5\xB1\xB1\xE7\xBE\x8A \xF0\x9F\x90\x90 springt, "
    "st\xC3\xB6\xC3\x9Ft & l\xC3\xA4uft! \xE2\x98\x85\xE2\x98\x85\xE2\x98\x85 \xF0\x9F\x8C\x99 level 7";

// Characters, not bytes: the "per_char" counter reports time per character.
std::size_t CountCharacters(std::string_view utf8) {
  std::size_t n = 0;
  // UTF-8 continuation bytes look like 10xxxxxx and are skipped, so C3 BC counts as one character.
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

void HashPerCharacter(benchmark::State& state, std::string_view text) {
  const auto chars = static_cast<double>(CountCharacters(text));
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.data());
    benchmark::DoNotOptimize(HashCode::Get32BitHashCode(text));
  }
  state.counters["chars"] = chars;
  state.counters["per_char"] =
      benchmark::Counter(chars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HashAscii64(benchmark::State& state) { HashPerCharacter(state, Ascii); }
void BM_HashNonAscii64(benchmark::State& state) { HashPerCharacter(state, Mixed); }
BENCHMARK(BM_HashAscii64);
BENCHMARK(BM_HashNonAscii64);

}  // namespace
}  // namespace hopscape
