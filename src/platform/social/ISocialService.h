#pragma once
// ISocialService: the engine's social interface: signing the local player in with the platform's
// social service and telling who that player is. Game code reaches the installed one through
// Social::Current(); tests install a FakeSocialService.
//
// The local user's id is a credential of sorts (whoever knows it can log in as that identity):
// it is handed to the backend and never written to the log or to analytics.
#include <functional>
#include <memory>
#include <string>

namespace hopscape {

class ISocialService {
 public:
  virtual ~ISocialService() = default;
  /// True once the local player is signed in.
  virtual bool Authenticated() const = 0;
  /// Signs the local player in, possibly with the platform's own screens. `onDone` runs exactly
  /// once, on the main thread and never inside this call, with whether the player is signed in.
  virtual void Authenticate(std::function<void(bool)> onDone) = 0;
  /// The platform's id of the signed-in player; empty until signed in.
  virtual std::string LocalUserId() const = 0;
  /// The platform's name of the signed-in player; may be empty or blank.
  virtual std::string LocalUserName() const = 0;
};

/// The process-wide access point. Main thread only.
class Social {
 public:
  /// The installed service; a DesktopSocialService until another is installed.
  static ISocialService& Current();
  /// Makes `service` the process-wide one and returns the previous one (null when none was made
  /// yet). Installing null drops back to a DesktopSocialService.
  static std::unique_ptr<ISocialService> Install(std::unique_ptr<ISocialService> service);
};

}  // namespace hopscape
