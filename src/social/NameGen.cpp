/*
 * Joins a random base name with a random three-digit number, using a lazily seeded generator when
 * none is passed.
 */
#include "social/NameGen.h"

#include <cstdio>
#include <random>
#include <ranges>

#include "core/Rndm.h"

namespace hopscape {

std::string NameGen::GenerateName() {
  static Rndm random = [] {
    std::random_device device;
    // Zero is redrawn and never used as a seed.
    std::int32_t seed = 0;
    while (seed == 0) seed = static_cast<std::int32_t>(device());
    return Rndm(seed);
  }();
  return GenerateName(random);
}

std::string NameGen::GenerateName(Rndm& random) {
  const std::string_view base = A[random.Index(A)];
  // The range 0 to 998 is shifted by one, so drawing 41 gives 42, printed as 042.
  const auto number = static_cast<int>(random.Index(std::views::iota(0, 999))) + 1;
  char digits[4];
  std::snprintf(digits, sizeof digits, "%03d", number);
  return std::string(base) + " #" + digits;
}

}  // namespace hopscape
