#pragma once
// LoopbackHttpServer: an httplib server on 127.0.0.1 and a free port, serving on its own thread
// from Start() until it goes. Register the handlers on Routes() before Start().

#include <httplib.h>

#include <string>
#include <thread>

namespace hopscape::testing {

class LoopbackHttpServer {
 public:
  LoopbackHttpServer() = default;
  ~LoopbackHttpServer() { Stop(); }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  httplib::Server& Routes() { return _server; }
  void Start() {
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // stop() is lost on a server whose loop has not begun, so the loop must be running first.
    while (!_server.is_running()) std::this_thread::yield();
  }
  void Stop() {
    _server.stop();
    if (_thread.joinable()) _thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

 private:
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
};

}  // namespace hopscape::testing
