/*
 * Answers whether the backend can be reached from a cached result, and refreshes that result on a
 * worker thread so the caller does not wait for the network. One State, shared with the worker and
 * guarded by its lock, holds the address, the last answer and its time. At most one check runs at
 * a time for each DesktopReachability.
 */
#include "platform/engine/Reachability.h"

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/backend/HttpBackendClient.h"
#include "platform/engine/SettingsStore.h"

namespace hopscape {

namespace {
std::unique_ptr<IReachability>& Installed() {
  static std::unique_ptr<IReachability> source;
  return source;
}

using Steady = std::chrono::steady_clock;

// Any HTTP answer from the backend's health call means it can be reached.
bool Answers(const std::string& url) {
  try {
    httplib::Client client(url);
    if (!client.is_valid()) return false;
    const auto timeout = std::chrono::duration<double>(DesktopReachability::CHECK_TIMEOUT_SECONDS);
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    return static_cast<bool>(client.Get("/v1/health"));
  } catch (const std::exception&) {
    return false;
  }
}
}  // namespace

struct DesktopReachability::State {
  std::mutex Lock;
  std::string Url;        // the address the answer is for
  bool Reachable = true;  // optimistic until the first answer
  bool Checking = false;
  Steady::time_point CheckedAt;
  std::thread Worker;
};

DesktopReachability::DesktopReachability() : _state(std::make_shared<State>()) {}

DesktopReachability::~DesktopReachability() {
  WaitForCheck();
}

void DesktopReachability::WaitForCheck() const {
  std::thread worker;
  {
    std::lock_guard<std::mutex> hold(_state->Lock);
    // Taken out under the lock but joined outside it, since the worker needs that lock to store
    // its answer and finish.
    worker = std::move(_state->Worker);
  }
  if (worker.joinable()) worker.join();
}

bool DesktopReachability::IsReachable() const {
  const std::string url = Settings::Store().GetString(HttpBackendClient::URL_KEY);
  if (url.empty()) return false;
  std::lock_guard<std::mutex> hold(_state->Lock);
  State& state = *_state;
  if (state.Url != url) {
    // Another address: what was known about the old one says nothing.
    state.Url = url;
    state.Reachable = true;
    state.CheckedAt = {};
  }
  const bool fresh = state.CheckedAt != Steady::time_point{} &&
                     Steady::now() - state.CheckedAt < std::chrono::duration<double>(CACHE_SECONDS);
  if (!fresh && !state.Checking) {
    // Holding the lock with Checking false means the worker has already let go of it, so this join
    // cannot deadlock; assigning over a joinable thread would end the process.
    if (state.Worker.joinable()) state.Worker.join();  // finished: it cleared Checking
    state.Checking = true;
    state.Worker = std::thread([shared = _state, url] {
      const bool reachable = Answers(url);
      std::lock_guard<std::mutex> done(shared->Lock);
      // An answer for an address replaced meanwhile is dropped; CheckedAt stays empty, so the next
      // call checks the new one.
      if (shared->Url == url) {
        shared->Reachable = reachable;
        shared->CheckedAt = Steady::now();
      }
      shared->Checking = false;
    });
  }
  return state.Reachable;
}

IReachability& Reachability::Current() {
  auto& source = Installed();
  if (!source) source = std::make_unique<DesktopReachability>();
  return *source;
}

// Hands the previous source to the caller, null if there was none; after installing null, Current
// makes a desktop one again.
std::unique_ptr<IReachability> Reachability::Install(std::unique_ptr<IReachability> source) {
  return std::exchange(Installed(), std::move(source));
}

}  // namespace hopscape
