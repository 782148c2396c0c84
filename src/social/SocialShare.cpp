/*
 * Lets the frame finish, has the share sheet write the screen to one fixed file, and offers that
 * file with the text. A missing sheet or a failed capture is logged, and control still reaches the
 * callback.
 */
#include "social/SocialShare.h"

#include <system_error>

#include "platform/engine/AppInfo.h"
#include "platform/engine/Log.h"
#include "platform/social/IShareSheet.h"
#include "platform/tasks/Awaitables.h"

namespace hopscape {

SocialShare& SocialShare::Instance() {
  static SocialShare share;
  return share;
}

std::filesystem::path SocialShare::SharePath() {
  std::filesystem::path folder = AppInfo::CacheFolder();
  if (folder.empty()) {
    std::error_code ec;
    // With the error_code overload a failed lookup gives an empty path instead of throwing; the
    // result is then the bare file name.
    folder = std::filesystem::temp_directory_path(ec);
  }
  return folder / FILE_NAME;
}

Task<void> SocialShare::ShareScreenshot(std::string message, std::function<void()> callback) {
  return Run(std::move(message), std::move(callback));
}

// Both parameters are taken by value because the coroutine suspends at once and may outlive the
// caller's objects.
Task<void> SocialShare::Run(std::string message, std::function<void()> callback) {
  co_await EndOfFrame();
  const std::filesystem::path file = SharePath();
  IShareSheet* sheet = ShareSheet::Current();
  if (sheet == nullptr) {
    Log::Warning("SocialShare: this platform has no share sheet; nothing was shared");
  } else {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (sheet->CaptureScreen(file))
      sheet->Share(file, SUBJECT, message);
    else
      Log::Error("SocialShare: the screenshot could not be written to " + file.string());
  }
  if (callback) callback();
}

}  // namespace hopscape
