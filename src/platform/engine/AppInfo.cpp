/*
 * Answers questions about the build from compile-time values and holds the two folder paths in one
 * shared object, which is empty until SetFolders fills it.
 */
#include "platform/engine/AppInfo.h"

#include "BuildInfo.h"

namespace hopscape {

namespace {
struct Folders {
  std::filesystem::path Data;
  std::filesystem::path Cache;
};
Folders& TheFolders() {
  static Folders folders;
  return folders;
}
}  // namespace

std::string AppInfo::PlatformName() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__)
  return "macOS";
#elif defined(_WIN32)
  return "Windows";
#else
  return "Linux";
#endif
}

std::string AppInfo::Version() { return build_info::Version; }

TinloomBuildSettings AppInfo::BuildSettings() { return {build_info::LastBuildTime, build_info::BuildNumber}; }

const std::filesystem::path& AppInfo::DataFolder() { return TheFolders().Data; }
const std::filesystem::path& AppInfo::CacheFolder() { return TheFolders().Cache; }

void AppInfo::SetFolders(std::filesystem::path data, std::filesystem::path cache) {
  // Assigns into the same object, so references returned earlier by DataFolder and CacheFolder see
  // the new paths.
  TheFolders() = Folders{std::move(data), std::move(cache)};
}

}  // namespace hopscape
