#include "platform/analytics/AnalyticsServiceClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// An intake on 127.0.0.1 that records every body it is posted and answers with `status`.
class LocalIntake {
 public:
  LocalIntake() {
    _server.Post("/intake", [this](const httplib::Request& request, httplib::Response& response) {
      response.status = status.load();
      std::unique_lock<std::mutex> lock(_lock);
      _bodies.push_back(nlohmann::json::parse(request.body, nullptr, false));
      _received.notify_all();
      // A hanging intake answers only when the test ends.
      if (hang) _received.wait_for(lock, std::chrono::seconds(10), [&] { return _released; });
    });
    _port = _server.bind_to_any_port("127.0.0.1");
    // Bound and listening already: connections wait in the backlog until the loop accepts them.
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // stop() is lost on a server whose loop has not begun, so the loop must be running first.
    while (!_server.is_running()) std::this_thread::yield();
  }
  ~LocalIntake() { Stop(); }
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(_lock);
      _released = true;
    }
    _received.notify_all();
    _server.stop();
    if (_thread.joinable()) _thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/intake"; }
  /// Waits, bounded, until `count` posts have arrived; returns them.
  std::vector<nlohmann::json> WaitFor(std::size_t count) {
    std::unique_lock<std::mutex> lock(_lock);
    _received.wait_for(lock, std::chrono::seconds(10), [&] { return _bodies.size() >= count; });
    return _bodies;
  }
  std::atomic<int> status{200};
  std::atomic<bool> hang{false};

 private:
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
  std::mutex _lock;
  std::condition_variable _received;
  std::vector<nlohmann::json> _bodies;
  bool _released = false;
};

std::vector<nlohmann::json> SpoolLines(const std::filesystem::path& folder) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(folder / AnalyticsServiceClient::SPOOL_FILE_NAME);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return lines;
}

class AnalyticsServiceClientTest : public testing::WorldTest {
 protected:
  AnalyticsServiceClientTest() : _saved(Settings::Install(std::make_unique<MemorySettingsStore>())) {}
  ~AnalyticsServiceClientTest() override { Settings::Install(std::move(_saved)); }
  static void SetIntake(const std::string& url) { Settings::Store().SetString(AnalyticsServiceClient::INTAKE_URL_KEY, url); }
  static void Finish(AnalyticsServiceClient& client) {
    client.Join();
    Scheduler::Main().RunUntilIdle();
  }
  static AnalyticsServiceOptions Options(std::size_t batchSize) {
    AnalyticsServiceOptions options;
    options.BatchSize = batchSize;
    return options;
  }
  static void TrackN(AnalyticsServiceClient& client, int count) {
    for (int i = 0; i < count; ++i) client.Track("E" + std::to_string(i), nlohmann::ordered_json{{"i", i}});
  }

 private:
  std::unique_ptr<ISettingsStore> _saved;
};

TEST_F(AnalyticsServiceClientTest, AFullBatchIsPostedAsOneArrayInOrder) {
  LocalIntake intake;
  SetIntake(intake.Url());
  testing::LogCapture log;
  auto options = Options(3);
  options.DistinctId = "player-secret-id";
  AnalyticsServiceClient client(options);
  client.Alias("Goatface");
  TrackN(client, 1);
  EXPECT_FALSE(client.PostInFlight());
  TrackN(client, 1);  // the third record fills the batch
  EXPECT_TRUE(client.PostInFlight());

  const auto bodies = intake.WaitFor(1);
  Finish(client);
  ASSERT_EQ(bodies.size(), 1u);
  const auto& batch = bodies[0];
  ASSERT_TRUE(batch.is_array());
  ASSERT_EQ(batch.size(), 3u);
  EXPECT_EQ(batch[0]["type"], "alias");
  EXPECT_EQ(batch[0]["alias"], "Goatface");
  EXPECT_EQ(batch[1]["type"], "track");
  EXPECT_EQ(batch[1]["event"], "E0");
  EXPECT_EQ(batch[2]["properties"]["i"], 0);
  EXPECT_EQ(batch[2]["distinct_id"], "player-secret-id");
  EXPECT_EQ(client.QueuedCount(), 0u);
  EXPECT_FALSE(client.PostInFlight());
  EXPECT_FALSE(log.Contains("player-secret-id"));
  EXPECT_FALSE(log.Contains(intake.Url()));
}

TEST_F(AnalyticsServiceClientTest, AFailedBatchIsKeptAndRetriedAfterTheDelay) {
  LocalIntake intake;
  intake.status = 500;
  SetIntake(intake.Url());
  auto options = Options(2);
  options.RetryDelay = 5;
  AnalyticsServiceClient client(options);
  TrackN(client, 2);
  intake.WaitFor(1);
  Finish(client);
  EXPECT_EQ(client.QueuedCount(), 2u);
  EXPECT_EQ(client.FailedAttempts(), 1);

  intake.status = 200;
  TrackN(client, 1);  // too soon: waits for the retry delay
  EXPECT_FALSE(client.PostInFlight());
  world.Step(5);
  TrackN(client, 1);
  EXPECT_TRUE(client.PostInFlight());
  const auto bodies = intake.WaitFor(2);
  Finish(client);
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[1], bodies[0]);  // the same batch again; the newer records waited behind it
  EXPECT_EQ(client.FailedAttempts(), 0);
  EXPECT_TRUE(client.PostInFlight());  // the backlog is a full batch, so it follows at once
  const auto all = intake.WaitFor(3);
  Finish(client);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2][0]["event"], "E0");
  EXPECT_EQ(client.QueuedCount(), 0u);
}

TEST_F(AnalyticsServiceClientTest, AnUnreachableIntakeKeepsEventsUpToTheCapThenDropsABatch) {
  int port = 0;
  {
    LocalIntake gone;  // a port that nobody listens on any more
    port = std::stoi(gone.Url().substr(gone.Url().rfind(':') + 1));
  }
  SetIntake("http://127.0.0.1:" + std::to_string(port) + "/intake");
  testing::LogCapture log;
  auto options = Options(2);
  options.MaxQueued = 3;
  options.MaxAttempts = 2;
  AnalyticsServiceClient client(options);
  TrackN(client, 5);
  Finish(client);
  EXPECT_EQ(client.QueuedCount(), 3u);  // the batch in flight and the newest one
  EXPECT_EQ(client.FailedAttempts(), 1);
  EXPECT_TRUE(client.Flush());
  Finish(client);
  EXPECT_EQ(client.QueuedCount(), 1u);
  EXPECT_EQ(client.FailedAttempts(), 0);
  // The cap's drop, the outage, the batch's drop: each with its count.
  EXPECT_THAT(log.AtLeast(LogLevel::Warning),
              ElementsAre(HasSubstr("dropped the oldest 1 record,"), HasSubstr("posting 2 events failed"),
                          HasSubstr("dropped 2 events after 2 failed posts")));
  EXPECT_TRUE(log.AtLeast(LogLevel::Error).empty());
}

TEST_F(AnalyticsServiceClientTest, WithoutAnIntakeNothingIsSentAndLittleIsKept) {
  struct Case {
    const char* url;
  };
  for (const Case c : {Case{""}, Case{"not a url"}}) {
    SCOPED_TRACE(c.url);
    SetIntake(c.url);
    auto options = Options(2);
    options.MaxQueuedWithoutIntake = 4;
    AnalyticsServiceClient client(options);
    TrackN(client, 10);
    Finish(client);
    if (std::string(c.url).empty()) {
      EXPECT_FALSE(client.Flush());
      EXPECT_EQ(client.QueuedCount(), 4u);
    } else {
      EXPECT_EQ(client.FailedAttempts(), 1);  // a malformed address fails like an offline one
    }
  }
}

struct ExitCase {
  const char* name;
  int status;  // the intake's answer; 0: no intake configured
  bool hangs;
  std::size_t posts;  // posts the intake receives at exit
  std::size_t kept;   // records in the spool file afterwards
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class AnalyticsServiceClientExit : public AnalyticsServiceClientTest, public ::testing::WithParamInterface<ExitCase> {};

// The end posts what waits, waits a bounded time, and keeps what the intake did not take.
TEST_P(AnalyticsServiceClientExit, KeepsWhatTheIntakeDidNotTake) {
  const ExitCase& c = GetParam();
  testing::TempDir dir;
  LocalIntake intake;
  intake.status = c.status;
  intake.hang = c.hangs;
  SetIntake(c.status != 0 ? intake.Url() : "");
  testing::LogCapture log;
  {
    auto options = Options(10);
    options.SpoolFolder = dir.Path();
    options.ExitWaitSeconds = 0.2;
    AnalyticsServiceClient client(options);
    TrackN(client, 3);
    EXPECT_FALSE(client.PostInFlight());
  }
  if (c.posts > 0) {
    EXPECT_EQ(intake.WaitFor(c.posts).size(), c.posts);
  }
  const auto kept = SpoolLines(dir.Path());
  ASSERT_EQ(kept.size(), c.kept);
  if (c.kept > 0) {
    EXPECT_EQ(kept[0]["event"], "E0");
    EXPECT_TRUE(log.Contains("kept 3 records unsent")) << c.name;
  }
  intake.Stop();
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalyticsServiceClientExit,
                         ::testing::Values(ExitCase{"Received", 200, false, 1, 0},
                                           ExitCase{"Refused", 500, false, 1, 3},
                                           ExitCase{"Hangs", 200, true, 1, 3},
                                           ExitCase{"NoIntake", 0, false, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// What one run could not send goes out first in the next, and the spool is emptied.
TEST_F(AnalyticsServiceClientTest, TheNextRunSendsWhatTheLastOneKept) {
  testing::TempDir dir;
  auto options = Options(4);
  options.SpoolFolder = dir.Path();
  SetIntake("");
  {
    AnalyticsServiceClient offline(options);
    TrackN(offline, 3);
  }
  ASSERT_EQ(SpoolLines(dir.Path()).size(), 3u);

  LocalIntake intake;
  SetIntake(intake.Url());
  AnalyticsServiceClient client(options);
  EXPECT_EQ(client.QueuedCount(), 3u);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / AnalyticsServiceClient::SPOOL_FILE_NAME));
  client.Track("Fresh", nlohmann::ordered_json::object());
  const auto bodies = intake.WaitFor(1);
  Finish(client);
  ASSERT_EQ(bodies.size(), 1u);
  ASSERT_EQ(bodies[0].size(), 4u);
  EXPECT_EQ(bodies[0][0]["event"], "E0");
  EXPECT_EQ(bodies[0][3]["event"], "Fresh");
  EXPECT_EQ(client.QueuedCount(), 0u);
}

}  // namespace
}  // namespace hopscape
