#include "platform/analytics/EventFileSink.h"

#include <chrono>
#include <fstream>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/RegularFile.h"

namespace hopscape {

EventFileSink::EventFileSink(std::filesystem::path folder)
    : _folder(std::move(folder)), _file(_folder / FILE_NAME) {}

void EventFileSink::Track(std::string_view name, const nlohmann::ordered_json& properties) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["event"] = name;
  line["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  line["properties"] = properties.is_object() ? properties : nlohmann::ordered_json::object();
  // Replace, not throw: a property holding broken UTF-8 must not cost the event.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

  std::error_code ec;
  std::filesystem::create_directories(_folder, ec);
  // Opened per event: events are rare, and the file stays whole if the folder comes and goes.
  if (const std::string why = EnsureRegularFile(_file); !why.empty()) return Fail(why);
  std::ofstream out(_file, std::ios::app | std::ios::binary);
  if (!out.is_open()) return Fail();
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (!out.good()) Fail();
}

void EventFileSink::Fail(std::string_view why) {
  if (_warned) return;
  _warned = true;
  Log::Warning("EventFileSink: cannot write " + _file.string() + (why.empty() ? "" : " (" + std::string(why) + ")") +
               "; analytics events are not kept");
}

}  // namespace hopscape
