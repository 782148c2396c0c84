/*
 * Runs one blocking HTTP GET on a detached thread and posts the reply, whether an answer or a
 * transport failure, back to the main scheduler.
 */
#include "platform/backend/HttpGet.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include "platform/tasks/Scheduler.h"

namespace hopscape {

void HttpGet::Send(const std::string& origin, const std::string& path, double timeoutSeconds,
                   std::function<void(const HttpReply&)> onReply) {
  Scheduler::Poster back = Scheduler::Main().MakePoster();
  // Detached: the reply goes through the poster, which drops it once the world is gone.
  std::thread([origin, path, timeoutSeconds, back, onReply = std::move(onReply)] {
    HttpReply reply;
    // A std::exception that left the thread's function would end the process, so it becomes a
    // failed reply instead.
    try {
      httplib::Client client(origin);
      if (client.is_valid()) {
        const auto timeout = std::chrono::duration<double>(timeoutSeconds);
        client.set_connection_timeout(timeout);
        client.set_read_timeout(timeout);
        client.set_follow_location(true);
        std::string body;
        // The size is checked before the append, so the body never grows past the limit. Returning
        // false cancels the transfer, which makes the result an error: the partial body is dropped
        // and Status stays unset.
        const auto result = client.Get(path, [&](const char* data, std::size_t length) {
          if (body.size() + length > BackendWire::MAX_ANSWER_BYTES) return false;
          body.append(data, length);
          return true;
        });
        if (result) {
          reply.Status = result->status;
          reply.Body = std::move(body);
        } else {
          reply.TransportError = BackendError::CONNECTION_FAILED;
          reply.TransportDetail = httplib::to_string(result.error());
        }
      }
    } catch (const std::exception& e) {
      reply.TransportError = BackendError::CONNECTION_FAILED;
      reply.TransportDetail = e.what();
    }
    back.Post([onReply, reply] { onReply(reply); });
  }).detach();
}

}  // namespace hopscape
