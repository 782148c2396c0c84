/*
 * Turns calls into JSON records in one queue and posts them from the front, one batch at a time,
 * on a worker thread. A new record goes through Enqueue and MaybeFlush to Flush and StartPost, and
 * the worker's result returns to OnPostDone, which erases the batch or sets the time of the next
 * try. The queue and counters belong to the main thread: a worker gets its own copy of the text
 * and shares just a PostOutcome and a weak reference to the client. Records stay queued while in
 * flight, so a failed post loses nothing by itself. The constructor and destructor carry unsent
 * records from run to run through the spool file.
 */
#include "platform/analytics/AnalyticsServiceClient.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/World.h"
#include "platform/tasks/Scheduler.h"

namespace hopscape {

namespace {

// Four 32-bit draws, each padded to eight hex digits, give 32 characters; buf has a ninth place
// for the terminating null.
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

// Wall-clock time, for stamping records. Flush and retry times use the world's real-time clock
// instead, so the two must not be compared.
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
  // This runs on the worker, where an escaping exception would end the process, so whatever is
  // thrown becomes "no answer".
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

std::string Records(std::size_t count) { return std::to_string(count) + (count == 1 ? " record" : " records"); }

}  // namespace

// Shared by the worker, which sets both flags under Lock, and the destructor, which waits on
// Changed. Each side holds a shared_ptr, so a detached worker can still write here after the
// client is gone.
struct AnalyticsServiceClient::PostOutcome {
  std::mutex Lock;
  std::condition_variable Changed;
  bool Finished = false;
  bool Ok = false;
};

AnalyticsServiceClient::AnalyticsServiceClient(AnalyticsServiceOptions options)
    : _options(std::move(options)), _self(std::make_shared<AnalyticsServiceClient*>(this)) {
  if (_options.DistinctId.empty()) _options.DistinctId = RandomId();
  // A batch size of zero would post empty batches and leave _inFlight at 0, which reads as no post
  // under way.
  _options.BatchSize = std::max<std::size_t>(_options.BatchSize, 1);
  // The client may be made before the first world (at start-up), whose clock starts at zero.
  World* world = World::TryCurrent();
  _lastPostTime = world ? world->GetClock().RealTime() : 0.0;
  LoadSpool();
}

AnalyticsServiceClient::~AnalyticsServiceClient() {
  _self.reset();  // an outcome that arrives from now on finds no client
  // Fixed before the last post starts, so the time spent starting it counts towards the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(_options.ExitWaitSeconds);
  // Uses the last address seen by Enqueue or Flush. If neither has run, there is none, and loaded
  // records go back to the spool without a post.
  if (_inFlight == 0 && !_queue.empty() && !_intakeUrl.empty()) StartPost(_intakeUrl, _options.ExitWaitSeconds);
  bool finished = true;
  if (_outcome) {
    std::unique_lock<std::mutex> lock(_outcome->Lock);
    // An outcome left from an earlier post is already finished, so the wait returns at once.
    // _inFlight is then 0 if OnPostDone has handled it, which keeps the erase below from removing
    // a batch twice.
    finished = _outcome->Changed.wait_until(lock, deadline, [&] { return _outcome->Finished; });
    // Received, but the main thread has not heard yet.
    if (finished && _outcome->Ok && _inFlight > 0)
      _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(std::min(_inFlight, _queue.size())));
  }
  // A post still under way is left to end by its own time-out; its records count as unsent.
  if (finished)
    Join();
  else if (_worker.joinable())
    _worker.detach();
  if (_droppedOverCap > 0)
    Log::Warning("AnalyticsServiceClient: dropped " + Records(_droppedOverCap) + " in all over the queue cap this run");
  // Comes after the erase above, so records known to be received are not kept for the next run.
  WriteSpool();
}

void AnalyticsServiceClient::LoadSpool() {
  if (_options.SpoolFolder.empty()) return;
  const std::filesystem::path file = _options.SpoolFolder / SPOOL_FILE_NAME;
  std::error_code ec;
  // Only a regular file: a pipe or a device there would block or never end.
  if (!std::filesystem::is_regular_file(file, ec)) return;
  std::ifstream in(file);
  std::vector<nlohmann::ordered_json> records;
  std::size_t unreadable = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    // With exceptions turned off, a broken line gives a discarded value, which is not an object
    // and is counted as unreadable; the lines after it are still read.
    auto record = nlohmann::ordered_json::parse(line, nullptr, false);
    if (record.is_object())
      records.push_back(std::move(record));
    else
      ++unreadable;
  }
  // Closed before the removal, since Windows may refuse to delete an open file.
  in.close();
  // A file that cannot be removed (a read-only folder) stays for a run that can: taking its
  // records too would send them twice.
  if (!std::filesystem::remove(file, ec) || ec) return;
  // The cap is not applied here but at the next Enqueue. With 100 records loaded, no intake and a
  // cap of 20, the first new record makes 101 and the oldest 81 are dropped.
  for (auto& record : records) _queue.push_back(std::move(record));
  if (!_queue.empty())
    Log::Info("AnalyticsServiceClient: " + Records(_queue.size()) + " left unsent by the last run go out first");
  if (unreadable > 0)
    Log::Warning("AnalyticsServiceClient: dropped " + Records(unreadable) + " of '" + file.string() +
                 "' that could not be read");
}

void AnalyticsServiceClient::WriteSpool() {
  if (_queue.empty()) return;
  const std::string count = Records(_queue.size());
  if (_options.SpoolFolder.empty()) {
    Log::Warning("AnalyticsServiceClient: dropped " + count + " unsent at exit (no data folder to keep them in)");
    return;
  }
  const std::filesystem::path file = _options.SpoolFolder / SPOOL_FILE_NAME;
  // Written beside the final file and renamed once complete, so a failed write does not leave a
  // partial file under the spool name.
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  bool ok = false;
  {
    std::ofstream out(temporary, std::ios::trunc);
    for (const auto& record : _queue)
      out << record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // Brings a late write error, such as a full disk, into the stream's state before it is tested.
    // The block then closes the file ahead of the rename.
    out.flush();
    ok = static_cast<bool>(out);
  }
  std::error_code ec;
  if (ok) std::filesystem::rename(temporary, file, ec);
  if (ok && !ec) {
    Log::Info("AnalyticsServiceClient: kept " + count + " unsent in '" + file.string() + "' for the next run");
    return;
  }
  std::filesystem::remove(temporary, ec);
  Log::Warning("AnalyticsServiceClient: dropped " + count + " unsent at exit (cannot write '" + file.string() + "')");
}

void AnalyticsServiceClient::Track(std::string_view name, const nlohmann::ordered_json& properties) {
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  record["type"] = "track";
  record["event"] = name;
  record["distinct_id"] = _options.DistinctId;
  // Stamped when queued, so a record sent after retries or by a later run keeps the time of its
  // event.
  record["time"] = NowMs();
  record["properties"] = properties.is_object() ? properties : nlohmann::ordered_json::object();
  Enqueue(std::move(record));
}

void AnalyticsServiceClient::SetProfileProperty(std::string_view key, const nlohmann::ordered_json& value) {
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  record["type"] = "profile";
  record["distinct_id"] = _options.DistinctId;
  // The inner braces make one key and value pair: key "level" with value 3 gives {"level": 3}.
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
  // Read again for each record, so a changed address takes effect without a new client.
  _intakeUrl = Settings::Store().GetString(INTAKE_URL_KEY);
  const bool hasIntake = !_intakeUrl.empty();
  // At least one more than the batch in flight, so the newest record always has room and the erase
  // below has a valid index. With 20 in flight and a cap of 20, the limit becomes 21.
  const std::size_t cap = std::max(hasIntake ? _options.MaxQueued : _options.MaxQueuedWithoutIntake, _inFlight + 1);
  _queue.push_back(std::move(record));
  // Drop the oldest records that are not being posted; the newest tell more about a problem.
  std::size_t dropped = 0;
  // Index _inFlight is the oldest record outside the batch being posted. Erasing further forward
  // would shift that batch, and OnPostDone would then remove the wrong records.
  for (; _queue.size() > cap; ++dropped) _queue.erase(_queue.begin() + static_cast<std::ptrdiff_t>(_inFlight));
  if (dropped > 0) {
    // Said once, then counted: without an intake every record beyond the cap drops one.
    if (_droppedOverCap == 0)
      Log::Warning("AnalyticsServiceClient: the queue holds " + Records(cap) + " at most; dropped the oldest " +
                   Records(dropped) + ", and will count further drops until exit");
    _droppedOverCap += dropped;
  }
  if (hasIntake) MaybeFlush();
}

void AnalyticsServiceClient::MaybeFlush() {
  if (_inFlight > 0 || _queue.empty()) return;
  const double now = Clock::Main().RealTime();
  if (now < _nextAttemptTime) return;
  // After a failure, the retry delay checked above is the sole wait: a partial batch is retried
  // without waiting to fill up or for the flush interval.
  const bool due = _failedAttempts > 0 || _queue.size() >= _options.BatchSize ||
                   now - _lastPostTime >= _options.FlushInterval;
  if (due) Flush();
}

bool AnalyticsServiceClient::Flush() {
  if (_inFlight > 0 || _queue.empty()) return false;
  _intakeUrl = Settings::Store().GetString(INTAKE_URL_KEY);
  if (_intakeUrl.empty()) return false;
  return StartPost(_intakeUrl, _options.TimeoutSeconds);
}

// Callers make sure that nothing is in flight and the queue is not empty.
bool AnalyticsServiceClient::StartPost(const std::string& url, double timeout) {
  // The previous worker has already posted its outcome, so this join returns at once.
  Join();
  // With 45 records and batches of 20, the first post takes 20. Its success leaves 25, so
  // OnPostDone posts 20 more, and the last 5 wait for the flush interval or a fuller queue.
  const std::size_t count = std::min(_queue.size(), _options.BatchSize);
  nlohmann::ordered_json batch = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < count; ++i) batch.push_back(_queue[i]);
  // Broken UTF-8 is replaced; by default dump would throw on it.
  std::string body = batch.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

  _inFlight = count;
  std::weak_ptr<AnalyticsServiceClient*> self = _self;
  // The outcome goes back to the world that sent the batch; the client's end, which may come
  // after the last world, reads it from the shared outcome instead.
  std::optional<Scheduler::Poster> back;
  if (World::TryCurrent() != nullptr) {
    _lastPostTime = Clock::Main().RealTime();
    back = Scheduler::Main().MakePoster();
  }
  _outcome = std::make_shared<PostOutcome>();
  try {
    // Captures copies and no plain `this`, because the worker may outlive the client.
    _worker = std::thread([url, body = std::move(body), timeout, self = std::move(self), back = std::move(back),
                           outcome = _outcome] {
      const int status = PostJson(url, body, timeout);
      const bool ok = status >= 200 && status < 300;
      {
        // Set under the lock so that the destructor cannot miss the change between testing
        // Finished and going to sleep.
        std::lock_guard<std::mutex> lock(outcome->Lock);
        outcome->Finished = true;
        outcome->Ok = ok;
      }
      outcome->Changed.notify_all();
      if (back) {
        back->Post([self, ok, status] {
          // Runs on the main thread, as the destructor does, so the client cannot end between the
          // lock and the call.
          if (auto client = self.lock()) (*client)->OnPostDone(ok, status);
        });
      }
    });
  } catch (const std::system_error&) {
    // No worker started, so the destructor must not find an outcome to wait for. With a world
    // present this counts as a failed post, and the retry delay applies.
    _outcome.reset();
    _inFlight = 0;
    if (World::TryCurrent() != nullptr) OnPostDone(false, 0);
    return false;
  }
  return true;
}

void AnalyticsServiceClient::Join() {
  // Joining a thread that never started or was already joined would throw.
  if (_worker.joinable()) _worker.join();
}

void AnalyticsServiceClient::OnPostDone(bool ok, int status) {
  // Taken before _inFlight is cleared, which has to happen before the Flush below or that call
  // would refuse to start.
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
  // With the defaults the waits are 5, 10, 20 and 40 seconds, and the fifth failure drops the
  // batch above. Doubling stops once the ceiling is reached, so a large MaxAttempts cannot
  // overflow the delay.
  for (int i = 1; i < _failedAttempts && delay < _options.MaxRetryDelay; ++i) delay *= 2;
  // No timer is set: the retry starts with the first record queued at or after this time, or
  // earlier through a direct Flush.
  _nextAttemptTime = now + std::min(delay, _options.MaxRetryDelay);
}

}  // namespace hopscape
