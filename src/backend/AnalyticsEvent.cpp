/*
 * Keeps each event in two forms, typed values for the log line and JSON for the sinks; every
 * setter goes through Set, which writes both under the same key. The constructor copies the
 * session globals, so a global set later reaches only events built after it. Send logs first and
 * then visits the sinks one by one, and a sink that throws a std::exception costs only its own
 * delivery.
 */
#include "backend/AnalyticsEvent.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "platform/analytics/AnalyticsSinks.h"
#include "platform/engine/Log.h"

namespace hopscape {

namespace {

// Both global sets; the service's is kept as JSON, its own value type.
struct Globals {
  std::vector<AnalyticsProperty> Values;
  nlohmann::ordered_json Service = nlohmann::ordered_json::object();
};

// Built on first use, so it is ready even for a caller running during static initialisation.
// Nothing locks later changes, hence the main-thread rule.
Globals& TheGlobals() {
  static Globals globals;
  return globals;
}

// A repeated key keeps its first position and only its value changes, as ordered_json does too, so
// both forms stay in the same order.
void Put(std::vector<AnalyticsProperty>& list, std::string_view key, AnalyticsValue value) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const AnalyticsProperty& p) { return p.Key == key; });
  if (it != list.end()) {
    it->Value = std::move(value);
  } else {
    list.push_back({std::string(key), std::move(value)});
  }
}

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
  // Keeps the held type: the integer 3 becomes the JSON number 3, not the text "3".
  return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

std::string ToText(const AnalyticsValue& value) {
  struct Visitor {
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(std::int32_t v) const { return std::to_string(v); }
    std::string operator()(std::uint32_t v) const { return std::to_string(v); }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(float v) const {
      char buf[32];
      // Writes the shortest digits that read back as the same float, whatever the locale: 0.1f
      // gives "0.1", where std::to_string would give "0.100000". to_chars adds no terminator, so
      // the text ends at result.ptr.
      const auto result = std::to_chars(buf, buf + sizeof buf, v);
      return std::string(buf, result.ptr);
    }
  };
  return std::visit(Visitor{}, value);
}

// A sink that throws must not take the game, or the other sinks, with it.
template <class Fn>
void ForEachSink(const char* what, Fn&& fn) {
  for (const auto& sink : AnalyticsSinks::All()) {
    try {
      fn(*sink);
    } catch (const std::exception& e) {
      Log::Warning(std::string("AnalyticsEvent: a sink failed on ") + what + ": " + e.what());
    }
  }
}

}  // namespace

AnalyticsEvent::AnalyticsEvent(std::string name) : name(std::move(name)) {
  values = TheGlobals().Values;
  _serviceProperties = TheGlobals().Service;
}

void AnalyticsEvent::Set(std::string_view key, AnalyticsValue value) {
  // The JSON copy comes first because the next line moves the value away.
  _serviceProperties[std::string(key)] = ToJson(value);
  Put(values, key, std::move(value));
}

AnalyticsEvent& AnalyticsEvent::AddString(std::string_view key, std::string_view value) {
  // Copies the text, so the event does not depend on the caller's buffer.
  Set(key, std::string(value));
  return *this;
}
AnalyticsEvent& AnalyticsEvent::AddInt(std::string_view key, std::int32_t value) {
  Set(key, value);
  return *this;
}
AnalyticsEvent& AnalyticsEvent::AddInt(std::string_view key, std::uint32_t value) {
  Set(key, value);
  return *this;
}
AnalyticsEvent& AnalyticsEvent::AddFloat(std::string_view key, float value) {
  Set(key, value);
  return *this;
}
AnalyticsEvent& AnalyticsEvent::AddBool(std::string_view key, bool value) {
  Set(key, value);
  return *this;
}

std::string AnalyticsEvent::LogLine() const {
  std::string line = "AnalyticsEvent: (" + name + ")";
  for (const auto& p : values) line += ", " + p.Key + ": " + ToText(p.Value);
  return line;
}

bool AnalyticsEvent::Send() {
  // Information level: the error reporter ignores it, so reporting an error never feeds itself.
  Log::Info(LogLine());
  // A sink's failure is only logged, so it does not change the result.
  ForEachSink("an event", [&](IAnalyticsSink& sink) { sink.Track(name, _serviceProperties); });
  return true;
}

void AnalyticsEvent::SetGlobalString(std::string_view key, std::string_view value) {
  auto& globals = TheGlobals();
  // Both forms must change together, or new events would log one set of globals and send another.
  Put(globals.Values, key, std::string(value));
  globals.Service[std::string(key)] = std::string(value);
}

void AnalyticsEvent::ClearGlobals() {
  TheGlobals().Values.clear();
  TheGlobals().Service = nlohmann::ordered_json::object();
}

void AnalyticsEvent::AddProfileValue(std::string_view key, std::string_view value) {
  const nlohmann::ordered_json v = std::string(value);
  ForEachSink("a profile value", [&](IAnalyticsSink& sink) { sink.SetProfileProperty(key, v); });
}

void AnalyticsEvent::Identify(std::string_view userId, std::string_view userName) {
  const nlohmann::ordered_json name = std::string(userName);
  const nlohmann::ordered_json id = std::string(userId);
  // The steps share one guarded call per sink: if Alias throws, that sink gets none of the three
  // properties, while the next sink still gets everything.
  ForEachSink("an identity", [&](IAnalyticsSink& sink) {
    sink.Alias(userName);
    sink.SetProfileProperty("$name", name);
    sink.SetProfileProperty("leaderboardId", id);
    sink.SetProfileProperty("leaderboardName", name);
  });
}

}  // namespace hopscape
