#pragma once
// SocialShare: shares a screenshot of the screen with a prepared text through the platform's share
// sheet. One for the whole game.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/tasks/Task.h"

namespace hopscape {

class SocialShare {
 public:
  /// The screenshot's file in the cache folder; each share replaces it.
  static constexpr const char* FILE_NAME = "HopscapeShare.png";
  static constexpr const char* SUBJECT = "SUCH SCORE!";

  static SocialShare& Instance();

  /// At the end of this frame, writes the screen to SharePath(), offers it with `message`, then
  /// calls `callback` (also when it could not be shared, so the caller can put its screen back).
  /// The returned task ends there; it does not wait for the share sheet.
  Task<void> ShareScreenshot(std::string message, std::function<void()> callback);

  /// The cache folder's FILE_NAME (the system's temporary folder when the game has no cache folder).
  static std::filesystem::path SharePath();

 private:
  static Task<void> Run(std::string message, std::function<void()> callback);
};

}  // namespace hopscape
