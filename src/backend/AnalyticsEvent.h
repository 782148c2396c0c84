#pragma once
// AnalyticsEvent: the one builder of analytics events. An event collects typed properties (after
// the session's global properties), writes one readable log line and goes to every installed
// analytics sink:
//
//   AnalyticsEvent("Game_RandomWaveStarted").AddInt("wave", _waveCount).Send();

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace hopscape {

/// One property value as the log line and the engine's analytics see it.
using AnalyticsValue = std::variant<std::string, std::int32_t, std::uint32_t, float, bool>;

/// A named property of an event.
struct AnalyticsProperty {
  std::string Key;
  AnalyticsValue Value;
};

class AnalyticsEvent {
 public:
  /// A new event named `name` carrying every global property. Main thread only, like all below.
  explicit AnalyticsEvent(std::string name);

  /// Set a property (replacing one of the same name in place) and return this event.
  AnalyticsEvent& AddString(std::string_view key, std::string_view value);
  AnalyticsEvent& AddInt(std::string_view key, std::int32_t value);
  AnalyticsEvent& AddInt(std::string_view key, std::uint32_t value);
  AnalyticsEvent& AddFloat(std::string_view key, float value);
  AnalyticsEvent& AddBool(std::string_view key, bool value);

  /// Logs the event's line and hands the event to every installed sink. Returns true.
  bool Send();

  /// The event's name.
  const std::string& Name() const { return name; }
  /// Properties in order: globals first, then the others in the order first added.
  const std::vector<AnalyticsProperty>& Values() const { return values; }
  /// The same properties as the analytics service takes them.
  const nlohmann::ordered_json& ServiceProperties() const { return _serviceProperties; }
  /// "AnalyticsEvent: (name), key: value, ..." as Send() logs it.
  std::string LogLine() const;

  /// Sets a global string property; every event built afterwards carries it.
  static void SetGlobalString(std::string_view key, std::string_view value);
  /// Forgets every global property (restart, tests).
  static void ClearGlobals();
  /// Sets one property of the player's profile at the analytics service.
  static void AddProfileValue(std::string_view key, std::string_view value);
  /// After a social sign-in: makes `userName` an alias of the analytics identity and sets the
  /// profile properties "$name" = `userName`, "leaderboardId" = `userId`, "leaderboardName" = `userName`.
  static void Identify(std::string_view userId, std::string_view userName);

 private:
  void Set(std::string_view key, AnalyticsValue value);

  std::string name;
  std::vector<AnalyticsProperty> values;
  nlohmann::ordered_json _serviceProperties = nlohmann::ordered_json::object();
};

}  // namespace hopscape
