#pragma once
// SessionLevels: the level table of the backend session's title data, read once per title data
// (a new login's title data is read again). Lives with the screens: the session keeps the title
// data as JSON, and the level table belongs to progression beside it.

#include <memory>

#include "progression/LevelProgression.h"

namespace hopscape {

class SessionLevels {
 public:
  /// The table from the session's "LevelProgression"; null (with a warning, once per value) while
  /// the title data has none or it cannot be read. Main thread only.
  static std::shared_ptr<const LevelProgression> Get();
};

}  // namespace hopscape
