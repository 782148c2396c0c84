#pragma once
// FakeAnalyticsSink: remembers everything it receives, for tests.

#include <string>
#include <utility>
#include <vector>

#include "platform/analytics/IAnalyticsSink.h"

namespace hopscape {

/// A sink that records events, profile properties and aliases in memory.
class FakeAnalyticsSink : public IAnalyticsSink {
 public:
  /// One recorded event.
  struct Event {
    std::string Name;
    nlohmann::ordered_json Properties;
  };

  void Track(std::string_view name, const nlohmann::ordered_json& properties) override {
    Events.push_back({std::string(name), properties});
  }
  void SetProfileProperty(std::string_view key, const nlohmann::ordered_json& value) override {
    Profile[std::string(key)] = value;
  }
  void Alias(std::string_view alias) override { Aliases.emplace_back(alias); }

  std::vector<Event> Events;
  nlohmann::ordered_json Profile = nlohmann::ordered_json::object();
  std::vector<std::string> Aliases;
};

}  // namespace hopscape
