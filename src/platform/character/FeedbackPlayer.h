#pragma once
// FeedbackPlayer: a named sequence of feedback items (Feedback.h) played in order, each after
// its delay, on game time (or real time). A player does nothing per frame unless it is playing:
// playing runs one routine that ends with the last item.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/character/Feedback.h"
#include "platform/engine/Component.h"
#include "platform/tasks/Routine.h"

namespace hopscape {

class FeedbackPlayer final : public Component {
 public:
  /// A player of the sequence called `sequenceName` ("DamageFeedbacks").
  explicit FeedbackPlayer(std::string sequenceName = {});

  const std::string& SequenceName() const { return _sequenceName; }

  /// Appends an item of type T built from `args`; returns it for setting up.
  template <class T, class... Args>
  T& AddFeedback(Args&&... args);
  std::size_t FeedbackCount() const { return _items.size(); }
  FeedbackItem& Feedback(std::size_t index) const { return *_items.at(index).Item; }
  /// The first item labelled `label`, or null.
  FeedbackItem* FindFeedback(std::string_view label) const;
  /// The first item of type T, or null.
  template <class T>
  T* GetFeedbackOfType() const;

  /// While inactive, PlayFeedbacks does nothing.
  bool IsActive() const { return _active; }
  void SetActive(bool active) { _active = active; }
  /// Times the sequence in real seconds instead of game seconds.
  bool UnscaledTime() const { return _unscaled; }
  void SetUnscaledTime(bool unscaled) { _unscaled = unscaled; }

  /// Plays the sequence from its start (a sequence already playing is stopped first). Items
  /// without delay start inside this call. Nothing happens while inactive or on an inactive
  /// object.
  void PlayFeedbacks();
  /// Ends the sequence: running items stop, items not started yet never start.
  void StopFeedbacks();
  /// Stops, then lets every item undo what it changed.
  void ResetFeedbacks();
  /// From PlayFeedbacks until the last item has ended.
  bool IsPlaying() const { return _playing; }

 protected:
  void OnDisable() override;

 private:
  struct Entry {
    std::unique_ptr<FeedbackItem> Item;
    bool Started = false;
    bool Running = false;
    double StartedAt = 0;
  };
  Task<void> Run();
  double Now() const;
  /// Starts what is due and updates what runs; false once every item is done.
  bool Advance(double elapsed);

  std::string _sequenceName;
  std::vector<Entry> _items;
  bool _active = true;
  bool _unscaled = false;
  bool _playing = false;
  double _startTime = 0;
  Routine _routine;
};

template <class T, class... Args>
T& FeedbackPlayer::AddFeedback(Args&&... args) {
  auto item = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *item;
  _items.push_back(Entry{std::move(item)});
  return ref;
}

template <class T>
T* FeedbackPlayer::GetFeedbackOfType() const {
  for (const Entry& e : _items)
    if (auto* t = dynamic_cast<T*>(e.Item.get())) return t;
  return nullptr;
}

}  // namespace hopscape
