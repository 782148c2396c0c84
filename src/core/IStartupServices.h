#pragma once
// IStartupServices: the services the start-up brings up before any scene can raise anything (the
// game flow must be listening before the stage's first level start). They live on floors above
// the core; the content names them.

namespace hopscape {

class IStartupServices {
 public:
  virtual ~IStartupServices() = default;
  /// Creates the services that must listen from the start. Called by every start-up, the
  /// restart's too; main thread only.
  virtual void Start() const = 0;
  /// Starts the first backend loads (the session, the profile) without waiting for them. Called
  /// right after Start(), by every start-up.
  virtual void StartBackend() const = 0;
};

}  // namespace hopscape
