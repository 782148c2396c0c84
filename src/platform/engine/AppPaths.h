#pragma once
// AppPaths: where the game keeps its files. The data folder (settings, log) is `--data-dir` when
// given, else $XDG_DATA_HOME/hopscape, else $HOME/.local/share/hopscape; the cache folder is
// $XDG_CACHE_HOME/hopscape, else $HOME/.cache/hopscape. An environment variable counts only when
// it holds an absolute path. Nothing is created here.

#include <filesystem>
#include <functional>
#include <optional>

namespace hopscape {

/// Looks up an environment variable the way std::getenv does: null when unset.
using EnvLookup = std::function<const char*(const char* name)>;

class AppPaths {
 public:
  /// Folder name under the per-user data and cache roots.
  static constexpr const char* APP_FOLDER = "hopscape";

  /// The process environment (std::getenv).
  static EnvLookup SystemEnvironment();

  /// The data folder: `dataDirOption` when not empty (as given), else from the environment; none
  /// when neither XDG_DATA_HOME nor HOME holds an absolute path.
  static std::optional<std::filesystem::path> DataFolder(const std::filesystem::path& dataDirOption,
                                                         const EnvLookup& env = SystemEnvironment());
  /// The cache folder from the environment; none when neither XDG_CACHE_HOME nor HOME holds an
  /// absolute path.
  static std::optional<std::filesystem::path> CacheFolder(const EnvLookup& env = SystemEnvironment());
};

}  // namespace hopscape
