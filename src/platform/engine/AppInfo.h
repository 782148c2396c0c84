#pragma once
// Facts about the running application: platform, version, build, and its folders.

#include <filesystem>
#include <string>

namespace hopscape {

/// Build settings written by the build from git: when and which build this is.
struct TinloomBuildSettings {
  std::string LastBuildTime;  ///< commit time of the build, ISO 8601
  std::string BuildNumber;    ///< number of commits in the build's history
};

class AppInfo {
 public:
  /// "Linux", "Windows", "macOS", "Android" or "iOS".
  static std::string PlatformName();
  /// The application version ("0.1.0").
  static std::string Version();
  static TinloomBuildSettings BuildSettings();

  /// Folders chosen at start-up; empty until set (tests set their own).
  static const std::filesystem::path& DataFolder();
  static const std::filesystem::path& CacheFolder();
  static void SetFolders(std::filesystem::path data, std::filesystem::path cache);
};

}  // namespace hopscape
