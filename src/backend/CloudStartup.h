#pragma once
// CloudStartup: the first backend loads of a start-up, started without waiting for them.

namespace hopscape {

class CloudStartup {
 public:
  /// Starts the loads of the session (Cloud) and of the player's profile (User), in this order.
  /// The social sign-in service joins them first once the game has one.
  static void Startup();
};

}  // namespace hopscape
