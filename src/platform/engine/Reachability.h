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

/// The desktop build's reachability: the network is there when a backend address is set (the
/// "BackendUrl" setting) and the backend answers at it. The check runs on a worker thread and its
/// answer is kept for CACHE_SECONDS; until the first check has answered, an address counts as
/// reachable (the call that follows finds out, within its time-outs). No address: unreachable.
class DesktopReachability final : public IReachability {
 public:
  static constexpr double CACHE_SECONDS = 5;
  static constexpr double CHECK_TIMEOUT_SECONDS = 2;

  DesktopReachability();
  /// Waits for the check in flight (bounded by its time-out).
  ~DesktopReachability() override;
  bool IsReachable() const override;
  /// Blocks until the check in flight has answered (tests).
  void WaitForCheck() const;

 private:
  struct State;
  std::shared_ptr<State> _state;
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
