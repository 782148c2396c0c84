#pragma once
// Guid: random 128-bit identifiers (version 4) in their 36-character text form, for ids that must
// not collide between devices: offline round ids, the installation's login id. They draw from the
// system's entropy, never from the engine's seeded random source, so two devices started with the
// same seed still get different ids and drawing one never shifts a reproducible run.

#include <string>

namespace hopscape {

class Guid {
 public:
  /// A fresh identifier: 32 lower-case hexadecimal digits in groups of 8-4-4-4-12 joined by
  /// hyphens. Any thread.
  static std::string NewString();
};

}  // namespace hopscape
