#pragma once
// EventFileSink: the engine's own event analytics. Each event becomes one JSON object on its own
// line of "analytics.ndjson", so the file can be read back line by line even after a crash.

#include <filesystem>

#include "platform/analytics/IAnalyticsSink.h"

namespace hopscape {

/// Appends every tracked event to `<folder>/analytics.ndjson` as
/// {"event": name, "time": Unix milliseconds, "properties": {...}}.
class EventFileSink : public IAnalyticsSink {
 public:
  /// File name inside the folder.
  static constexpr const char* FILE_NAME = "analytics.ndjson";

  /// `folder` is created at the first event when missing (usually AppInfo::DataFolder()).
  explicit EventFileSink(std::filesystem::path folder);

  /// Appends one line. A failed write logs one warning for the sink's life and is otherwise dropped.
  void Track(std::string_view name, const nlohmann::ordered_json& properties) override;

  /// The file the events go to.
  const std::filesystem::path& File() const { return _file; }

 private:
  void Fail(std::string_view why = {});

  std::filesystem::path _folder;
  std::filesystem::path _file;
  bool _warned = false;
};

}  // namespace hopscape
