#pragma once
// HttpGet: one GET of a public web address on a worker thread, its reply delivered on the main
// thread through the scheduler of the world that asked. Never blocks the caller.

#include <functional>
#include <string>

#include "platform/backend/BackendWire.h"

namespace hopscape {

class HttpGet {
 public:
  /// GETs `path` from `origin` ("https://host"); `onReply` gets the reply (Status 0: none came).
  /// A reply over BackendWire::MAX_ANSWER_BYTES arrives cut off with Status 0.
  static void Send(const std::string& origin, const std::string& path, double timeoutSeconds,
                   std::function<void(const HttpReply&)> onReply);
};

}  // namespace hopscape
