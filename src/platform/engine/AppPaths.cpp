#include "platform/engine/AppPaths.h"

#include <cstdlib>

namespace hopscape {

namespace {
namespace fs = std::filesystem;

// A variable counts only when set to an absolute path: a relative one would move with the
// working directory, so it is ignored as if unset.
std::optional<fs::path> AbsoluteVariable(const EnvLookup& env, const char* name) {
  const char* value = env ? env(name) : nullptr;
  if (value == nullptr || *value == '\0') return std::nullopt;
  fs::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

std::optional<fs::path> UserFolder(const EnvLookup& env, const char* xdgVariable, const fs::path& underHome) {
  if (auto root = AbsoluteVariable(env, xdgVariable)) return *root / AppPaths::APP_FOLDER;
  if (auto home = AbsoluteVariable(env, "HOME")) return *home / underHome / AppPaths::APP_FOLDER;
  return std::nullopt;
}
}  // namespace

EnvLookup AppPaths::SystemEnvironment() {
  return [](const char* name) -> const char* { return std::getenv(name); };
}

std::optional<fs::path> AppPaths::DataFolder(const fs::path& dataDirOption, const EnvLookup& env) {
  if (!dataDirOption.empty()) return dataDirOption;
  return UserFolder(env, "XDG_DATA_HOME", fs::path(".local") / "share");
}

std::optional<fs::path> AppPaths::CacheFolder(const EnvLookup& env) {
  return UserFolder(env, "XDG_CACHE_HOME", ".cache");
}

}  // namespace hopscape
