#include "platform/analytics/AnalyticsServiceClient.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/World.h"
#include "platform/tasks/Scheduler.h"

namespace hopscape {

namespace {

std::string RandomId() {
  std::random_device device;
  std::string id;
  char buf[9];
  for (int i = 0; i < 4; ++i) {
    std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(device()));
    id += buf;
  }
  return id;
}

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Posts `body` to `url`; the HTTP status, or 0 when no answer came (bad address, offline, timeout).
int PostJson(const std::string& url, const std::string& body, double timeoutSeconds) {
  const auto schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) return 0;
  const auto pathStart = url.find('/', schemeEnd + 3);
  const std::string origin = url.substr(0, pathStart);
  const std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
  try {
    httplib::Client client(origin);
    if (!client.is_valid()) return 0;
    const auto timeout = std::chrono::duration<double>(timeoutSeconds);
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    const auto result = client.Post(path, body, "application/json");
    return result ? result->status : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace

AnalyticsServiceClient::AnalyticsServiceClient(AnalyticsServiceOptions options)
    : _options(std::move(options)), _self(std::make_shared<AnalyticsServiceClient*>(this)) {
  if (_options.DistinctId.empty()) _options.DistinctId = RandomId();
  _options.BatchSize = std::max<std::size_t>(_options.BatchSize, 1);
  // The client may be made before the first world (at start-up), whose clock starts at zero.
  World* world = World::TryCurrent();
  _lastPostTime = world ? world->GetClock().RealTime() : 0.0;
}

AnalyticsServiceClient::~AnalyticsServiceClient() {
  _self.reset();
  Join();
}

void AnalyticsServiceClient::Track(std::string_view name, const nlohmann::ordered_json& properties) {
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  record["type"] = "track";
  record["event"] = name;
  record["distinct_id"] = _options.DistinctId;
  record["time"] = NowMs();
  record["properties"] = properties.is_object() ? properties : nlohmann::ordered_json::object();
  Enqueue(std::move(record));
}

void AnalyticsServiceClient::SetProfileProperty(std::string_view key, const nlohmann::ordered_json& value) {
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  record["type"] = "profile";
  record["distinct_id"] = _options.DistinctId;
  record["set"] = nlohmann::ordered_json::object({{std::string(key), value}});
  Enqueue(std::move(record));
}

void AnalyticsServiceClient::Alias(std::string_view alias) {
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  record["type"] = "alias";
  record["distinct_id"] = _options.DistinctId;
  record["alias"] = alias;
  Enqueue(std::move(record));
}

void AnalyticsServiceClient::Enqueue(nlohmann::ordered_json record) {
  const bool hasIntake = !Settings::Store().GetString(INTAKE_URL_KEY).empty();
  const std::size_t cap = std::max(hasIntake ? _options.MaxQueued : _options.MaxQueuedWithoutIntake, _inFlight + 1);
  _queue.push_back(std::move(record));
  // Drop the oldest records that are not being posted; the newest tell more about a problem.
  while (_queue.size() > cap) _queue.erase(_queue.begin() + static_cast<std::ptrdiff_t>(_inFlight));
  if (hasIntake) MaybeFlush();
}

void AnalyticsServiceClient::MaybeFlush() {
  if (_inFlight > 0 || _queue.empty()) return;
  const double now = Clock::Main().RealTime();
  if (now < _nextAttemptTime) return;
  const bool due = _failedAttempts > 0 || _queue.size() >= _options.BatchSize ||
                   now - _lastPostTime >= _options.FlushInterval;
  if (due) Flush();
}

bool AnalyticsServiceClient::Flush() {
  if (_inFlight > 0 || _queue.empty()) return false;
  const std::string url = Settings::Store().GetString(INTAKE_URL_KEY);
  if (url.empty()) return false;
  return StartPost(url);
}

bool AnalyticsServiceClient::StartPost(const std::string& url) {
  // The previous worker has already posted its outcome, so this join returns at once.
  Join();
  const std::size_t count = std::min(_queue.size(), _options.BatchSize);
  nlohmann::ordered_json batch = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < count; ++i) batch.push_back(_queue[i]);
  std::string body = batch.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

  _inFlight = count;
  _lastPostTime = Clock::Main().RealTime();
  std::weak_ptr<AnalyticsServiceClient*> self = _self;
  const double timeout = _options.TimeoutSeconds;
  // The outcome goes back to the world that sent the batch.
  Scheduler::Poster back = Scheduler::Main().MakePoster();
  try {
    _worker = std::thread([url, body = std::move(body), timeout, self = std::move(self), back = std::move(back)] {
      const int status = PostJson(url, body, timeout);
      back.Post([self, status] {
        if (auto client = self.lock()) (*client)->OnPostDone(status >= 200 && status < 300, status);
      });
    });
  } catch (const std::system_error&) {
    _inFlight = 0;
    OnPostDone(false, 0);
    return false;
  }
  return true;
}

void AnalyticsServiceClient::Join() {
  if (_worker.joinable()) _worker.join();
}

void AnalyticsServiceClient::OnPostDone(bool ok, int status) {
  const std::size_t count = std::min(_inFlight, _queue.size());
  _inFlight = 0;
  const double now = Clock::Main().RealTime();
  if (ok) {
    if (_failedAttempts > 0) Log::Info("AnalyticsServiceClient: intake reachable again");
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(count));
    _failedAttempts = 0;
    _nextAttemptTime = 0;
    // A backlog left from an outage goes out batch after batch.
    if (_queue.size() >= _options.BatchSize) Flush();
    return;
  }
  ++_failedAttempts;
  // One warning per outage, not one per retry.
  if (_failedAttempts == 1)
    Log::Warning("AnalyticsServiceClient: posting " + std::to_string(count) + " events failed (" +
                 (status == 0 ? std::string("no answer") : "status " + std::to_string(status)) + "); will retry");
  if (_failedAttempts >= _options.MaxAttempts) {
    Log::Warning("AnalyticsServiceClient: dropped " + std::to_string(count) + " events after " +
                 std::to_string(_failedAttempts) + " failed posts");
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(count));
    _failedAttempts = 0;
    _nextAttemptTime = 0;
    return;
  }
  double delay = _options.RetryDelay;
  for (int i = 1; i < _failedAttempts && delay < _options.MaxRetryDelay; ++i) delay *= 2;
  _nextAttemptTime = now + std::min(delay, _options.MaxRetryDelay);
}

}  // namespace hopscape
