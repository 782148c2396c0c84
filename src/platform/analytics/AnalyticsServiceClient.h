#pragma once
// AnalyticsServiceClient: the analytics service's client. Records (tracked events, profile
// properties, aliases) wait in memory and go out in batches, as one JSON array per HTTP POST to
// the intake address stored in the settings under INTAKE_URL_KEY. With no address configured
// nothing is sent and only the newest few records are kept.
//
// The post runs on a worker thread; its outcome comes back through the main-thread scheduler. A
// failed batch stays at the front of the queue and is retried later, with a growing delay, until
// it has failed MaxAttempts times. Nothing here blocks the main thread or throws on a network
// fault, except the client's end (the game's exit), which waits at most ExitWaitSeconds for a
// last post. Records still unsent then are kept in the spool file, and the next run's client
// loads them to send first. Every record dropped (the queue cap, MaxAttempts, a failed spool) is
// logged with its count. The identity and the intake address are never logged.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/analytics/IAnalyticsSink.h"

namespace hopscape {

/// Tunables of the analytics service client.
struct AnalyticsServiceOptions {
  std::string DistinctId;               ///< identity of this player; empty: a random one per client
  std::size_t BatchSize = 20;           ///< records per post; a full batch is posted at once
  double FlushInterval = 30;            ///< seconds of real time after which waiting records are posted
  std::size_t MaxQueued = 500;          ///< records kept while the intake is unreachable (oldest dropped)
  std::size_t MaxQueuedWithoutIntake = 20;  ///< records kept while no intake is configured
  double RetryDelay = 5;                ///< seconds of real time before the first retry, doubled per failure
  double MaxRetryDelay = 300;           ///< seconds, ceiling of the retry delay
  int MaxAttempts = 5;                  ///< failed posts after which a batch is dropped
  double TimeoutSeconds = 5;            ///< connect and read timeout of one post, seconds
  double ExitWaitSeconds = 1;           ///< longest wait for the intake when the client ends
  std::filesystem::path SpoolFolder;    ///< where unsent records wait for the next run; empty: nowhere
};

class AnalyticsServiceClient : public IAnalyticsSink {
 public:
  /// Settings key holding the intake address ("http://host:port/path").
  static constexpr const char* INTAKE_URL_KEY = "AnalyticsIntakeUrl";
  /// File in SpoolFolder holding the records a run could not send, one JSON object per line.
  static constexpr const char* SPOOL_FILE_NAME = "analytics-unsent.ndjson";

  /// Main thread only, like every call below. Loads (and removes) the spool file, if any; its
  /// records go out before the new ones.
  explicit AnalyticsServiceClient(AnalyticsServiceOptions options = {});
  /// Posts one last batch when nothing is in flight, waits at most ExitWaitSeconds for the post
  /// under way, and writes every record not known to be received to the spool file.
  ~AnalyticsServiceClient() override;
  AnalyticsServiceClient(const AnalyticsServiceClient&) = delete;
  AnalyticsServiceClient& operator=(const AnalyticsServiceClient&) = delete;

  /// Queues a tracked event; posts when a batch is full or the flush interval has passed.
  void Track(std::string_view name, const nlohmann::ordered_json& properties) override;
  /// Queues a profile update of one property.
  void SetProfileProperty(std::string_view key, const nlohmann::ordered_json& value) override;
  /// Queues an alias of the current identity.
  void Alias(std::string_view alias) override;

  /// Posts up to one batch now, ignoring the retry delay (pause, quit). Returns whether a post
  /// started: false with nothing queued, no intake, or a post already in flight.
  bool Flush();
  /// Flush(): the application goes to the background or quits.
  void FlushPending() override { Flush(); }
  /// Blocks until the worker of the post in flight has finished (shutdown, tests). Its outcome
  /// still arrives through the main-thread scheduler.
  void Join();

  /// Records waiting, including those of the post in flight.
  std::size_t QueuedCount() const { return _queue.size(); }
  /// True from the start of a post until its outcome has been handled on the main thread.
  bool PostInFlight() const { return _inFlight > 0; }
  /// Failed posts of the batch at the front of the queue.
  int FailedAttempts() const { return _failedAttempts; }

 private:
  // What a worker knows of its post, for an end that cannot wait for the main thread.
  struct PostOutcome;

  void Enqueue(nlohmann::ordered_json record);
  void MaybeFlush();
  bool StartPost(const std::string& url, double timeoutSeconds);
  void OnPostDone(bool ok, int status);
  void LoadSpool();
  void WriteSpool();

  AnalyticsServiceOptions _options;
  std::deque<nlohmann::ordered_json> _queue;
  std::size_t _inFlight = 0;  // records at the front of _queue that the worker is posting
  int _failedAttempts = 0;
  double _lastPostTime = 0;
  double _nextAttemptTime = 0;
  std::size_t _droppedOverCap = 0;
  std::string _intakeUrl;  // the last address seen, for the end, when there may be no world
  std::shared_ptr<PostOutcome> _outcome;
  std::thread _worker;
  // Handed to workers as a weak reference: a result arriving after the client is gone is dropped.
  std::shared_ptr<AnalyticsServiceClient*> _self;
};

}  // namespace hopscape
