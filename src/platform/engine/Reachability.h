#pragma once
// Reachability: whether the network can be reached right now, as the platform reports it. The
// game asks before it talks to the backend, so a device in airplane mode plays offline at once
// instead of waiting for requests to time out. Game code asks through Reachability::IsReachable();
// tests install a FakeReachability.

#include <memory>

namespace hopscape {

/// A source of the network's reachability. Main thread only; never blocks.
class IReachability {
 public:
  virtual ~IReachability() = default;
  /// True when the network can be reached now.
  virtual bool IsReachable() const = 0;
};

/// The desktop build's reachability. The desktop game does not talk to the backend yet, so it
/// reports no network and every round is played offline; it asks the system once the backend
/// client is there.
class DesktopReachability final : public IReachability {
 public:
  bool IsReachable() const override { return false; }
};

/// The process-wide access point. Main thread only.
class Reachability {
 public:
  /// The installed source; a DesktopReachability until another is installed.
  static IReachability& Current();
  /// Makes `source` the process-wide one and returns the previous one (null when there was none
  /// yet). Installing null drops back to a DesktopReachability.
  static std::unique_ptr<IReachability> Install(std::unique_ptr<IReachability> source);
  /// Current().IsReachable().
  static bool IsReachable() { return Current().IsReachable(); }
};

}  // namespace hopscape
