/*
 * Parses the level table once and shares it until the title data's JSON differs. The comparison is
 * by content, so a new login with equal data keeps the same table. Failures are remembered too,
 * which keeps the warnings from repeating on each call.
 */
#include "ui/SessionLevels.h"

#include <stdexcept>

#include "backend/Cloud.h"
#include "core/Svc.h"
#include "platform/engine/Log.h"

namespace hopscape {

namespace {
struct Cache {
  nlohmann::json Source;  // the value the table was read from
  std::shared_ptr<const LevelProgression> Table;
  bool Read = false;
};
Cache& TheCache() {
  static Cache cache;
  return cache;
}
}  // namespace

std::shared_ptr<const LevelProgression> SessionLevels::Get() {
  const nlohmann::json& value = Svc::Get<Cloud>().LevelProgression();
  Cache& cache = TheCache();
  if (cache.Read && cache.Source == value) return cache.Table;
  // Marks the value as read before parsing, so the early returns and the catch leave a null table
  // cached for it.
  cache = Cache{value, nullptr, true};
  if (value.is_null()) {
    Log::Warning("SessionLevels: the title data has no level table yet");
    return nullptr;
  }
  try {
    auto table = std::make_shared<LevelProgression>(LevelProgression::FromJson(value));
    if (table->size() == 0) {
      Log::Warning("SessionLevels: the level table of the title data has no levels");
      return nullptr;
    }
    cache.Table = std::move(table);
  } catch (const std::invalid_argument& e) {
    Log::Warning(std::string("SessionLevels: ") + e.what());
  }
  return cache.Table;
}

}  // namespace hopscape
