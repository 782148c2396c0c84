#pragma once
// ServerLog: plain text lines with a UTC time stamp to standard error (or a sink a test sets).
// Callers never hand it a credential: custom ids, social ids, tokens and secrets stay out.

#include <functional>
#include <string>

namespace hopscape::server {

class ServerLog {
 public:
  using Sink = std::function<void(const std::string& line)>;

  static void Info(const std::string& message);
  static void Warning(const std::string& message);
  static void Error(const std::string& message);
  /// Replaces the sink (none: standard error). Lines go out whole, one at a time.
  static void SetSink(Sink sink);
};

}  // namespace hopscape::server
