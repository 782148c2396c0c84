/*
 * Runs a list of items against a single elapsed time, counted from PlayFeedbacks. That call clears
 * the flags of the items and starts a coroutine, which calls Advance once a frame until nothing is
 * pending. Stopping ends the coroutine and marks the items as started, so none can begin later.
 */
#include "platform/character/FeedbackPlayer.h"

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/Awaitables.h"

namespace hopscape {

namespace {
// Clock time is a sum of frame times and delays are floats: a delay of exactly n frames must end
// on the nth frame.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

FeedbackPlayer::FeedbackPlayer(std::string sequenceName) : _sequenceName(std::move(sequenceName)) {}

FeedbackItem* FeedbackPlayer::FindFeedback(std::string_view label) const {
  for (const Entry& e : _items)
    if (e.Item->Label == label) return e.Item.get();
  return nullptr;
}

double FeedbackPlayer::Now() const { return Clock::Main().Now(!_unscaled); }

void FeedbackPlayer::PlayFeedbacks() {
  if (!_active || !GetGameObject().ActiveInHierarchy()) return;
  StopFeedbacks();
  // StopFeedbacks has just marked the items as started; unless that is cleared here, Advance would
  // play none of them.
  for (Entry& e : _items) e.Started = e.Running = false;
  _startTime = Now();
  _playing = true;
  // Eager: items without delay start before this returns.
  _routine = StartCoroutine([this] { return Run(); });
}

Task<void> FeedbackPlayer::Run() {
  while (Advance(Now() - _startTime + TIME_EPSILON)) co_await NextFrame();
  _playing = false;
}

bool FeedbackPlayer::Advance(double elapsed) {
  bool pending = false;
  double due = 0;
  for (Entry& e : _items) {
    // Delays add up, those of inactive items included: 0.5, 0 and 1 give due times 0.5, 0.5 and
    // 1.5.
    due += e.Item->Delay;
    if (!e.Started) {
      if (elapsed < due) {
        pending = true;
        continue;
      }
      e.Started = true;
      // The item's time counts from its due moment, so one due at 0.5 but reached at 0.52 gets
      // 0.02 in its first Update.
      e.StartedAt = due;
      if (!e.Item->Active) continue;
      e.Item->Play();
      e.Running = true;
    }
    if (e.Running) {
      e.Running = e.Item->Update(elapsed - e.StartedAt);
      pending = pending || e.Running;
    }
  }
  return pending;
}

void FeedbackPlayer::StopFeedbacks() {
  StopCoroutine(_routine);
  _routine = {};
  for (Entry& e : _items) {
    if (e.Running) e.Item->Stop();
    e.Running = false;
    e.Started = true;
  }
  _playing = false;
}

void FeedbackPlayer::ResetFeedbacks() {
  StopFeedbacks();
  for (Entry& e : _items) e.Item->Reset();
}

void FeedbackPlayer::OnDisable() { StopFeedbacks(); }

}  // namespace hopscape
