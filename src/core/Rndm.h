#pragma once
// Rndm: the seeded generator whose sequence other devices and the backend repeat bit for bit
// (the week's daily challenges, the field order of a signed round result). Its arithmetic is
// therefore fixed: Marsaglia's xorshift with the triple 13, 17, 5 on a signed 32-bit state, with
// an arithmetic right shift and two's-complement wrap-around. Never change it, nor the order in
// which Shuffle draws.
//
// The static helpers Element() and Direction() are for variety only and draw from the engine's
// global random source instead.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <stdexcept>

#include "platform/engine/Random.h"

namespace hopscape {

class Rndm {
 public:
  /// A generator whose state is `startSeed`. A seed of 0 yields 0 for ever.
  explicit Rndm(std::int32_t startSeed) : _currentSeed(startSeed) {}

  /// The state: the value Next() returned last, or the start seed.
  std::int32_t CurrentSeed() const { return _currentSeed; }

  /// Advances the state one xorshift step and returns it.
  std::int32_t Next();

  /// |Next()| modulo the length of `list`. Throws std::invalid_argument for an empty list (and
  /// then draws nothing).
  template <std::ranges::sized_range R>
  std::size_t Index(const R& list) {
    return IndexFor(static_cast<std::size_t>(std::ranges::size(list)));
  }

  /// Swaps every position i, in order, with the position Index(list) draws; any position may
  /// move again later. Returns `list`.
  template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
  R& Shuffle(R& list) {
    auto first = std::ranges::begin(list);
    const auto length = static_cast<std::size_t>(std::ranges::size(list));
    for (std::size_t i = 0; i < length; ++i) {
      const std::size_t j = IndexFor(length);
      std::ranges::iter_swap(first + static_cast<std::ptrdiff_t>(i), first + static_cast<std::ptrdiff_t>(j));
    }
    return list;
  }

  /// A shuffled copy of `list`, drawn as Shuffle does; `list` is left as it was.
  template <class List>
  List CloneAndShuffle(const List& list) {
    List copy = list;
    Shuffle(copy);
    return copy;
  }

  /// An element of `list` at an index drawn uniformly from the engine's random source. Throws
  /// std::invalid_argument for an empty list. Main thread only.
  template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
  static decltype(auto) Element(R& list) {
    const auto length = static_cast<std::size_t>(std::ranges::size(list));
    if (length == 0) throw std::invalid_argument("Cannot pick an element of an empty list.");
    if (length > static_cast<std::size_t>(INT32_MAX)) throw std::invalid_argument("List too long to pick from.");
    const int i = EngineRandom::Range(0, static_cast<int>(length));
    return std::ranges::begin(list)[i];
  }

  /// +1 when the engine's random value in [0, 1] is at least 0.5, else -1. Main thread only.
  static int Direction() { return EngineRandom::Value() >= 0.5f ? 1 : -1; }

 private:
  std::size_t IndexFor(std::size_t length);

  std::int32_t _currentSeed;
};

}  // namespace hopscape
