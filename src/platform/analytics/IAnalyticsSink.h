#pragma once
// IAnalyticsSink: where analytics events go. The game builds events in one place and hands each
// one to every installed sink (AnalyticsSinks); a sink knows nothing of the game.

#include <string_view>

#include <nlohmann/json.hpp>

namespace hopscape {

/// A receiver of analytics events, profile properties and identity aliases. Main thread only;
/// no call throws for a storage or network fault (sinks log a warning instead).
class IAnalyticsSink {
 public:
  virtual ~IAnalyticsSink() = default;

  /// Records one event: its name and its properties (a JSON object, keys in the order added).
  virtual void Track(std::string_view name, const nlohmann::ordered_json& properties) = 0;
  /// Sets one property of the player's profile. Sinks that keep no profile ignore it.
  virtual void SetProfileProperty(std::string_view /*key*/, const nlohmann::ordered_json& /*value*/) {}
  /// Makes `alias` another name of the current identity. Sinks without identities ignore it.
  virtual void Alias(std::string_view /*alias*/) {}
  /// Sends or writes out what is waiting now (the application goes to the background or quits).
  /// Sinks that keep nothing waiting ignore it.
  virtual void FlushPending() {}
};

}  // namespace hopscape
