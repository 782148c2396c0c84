#pragma once
// Feedback items: the steps of a FeedbackPlayer's sequence. The player starts each one after its
// Delay and, while it runs, updates it once per frame with the seconds since it started; an item
// ends itself by returning false from Update. The game adds its own kinds by deriving from
// FeedbackItem (a material flicker, a camera knock).
//
// Shipped here: FlickerFeedback (sprite flicker for a duration), SoundFeedback (a sound source),
// CustomFeedback (a callback).

#include <functional>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/character/SpriteFlicker.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class AudioSource;
class GameObject;

class FeedbackItem {
 public:
  virtual ~FeedbackItem() = default;

  /// Name shown to designers and used by FeedbackPlayer::FindFeedback.
  std::string Label;
  /// Seconds after the previous item started (the first: after PlayFeedbacks) before this one
  /// starts.
  float Delay = 0;
  /// An inactive item is skipped (its delay still counts).
  bool Active = true;

  /// Starts the item.
  virtual void Play() = 0;
  /// Called every frame after Play with the seconds since it; false when the item is done (the
  /// default: done at once).
  virtual bool Update(double /*elapsed*/) { return false; }
  /// Ends a running item early, leaving things as its end would.
  virtual void Stop() {}
  /// Undoes what the item changed.
  virtual void Reset() {}
};

/// Blinks an object's sprites (or the object itself, without sprites) for a duration.
class FlickerFeedback final : public FeedbackItem {
 public:
  /// The object blinked; its sprite renderers and those below it.
  Ref<GameObject> Target;
  /// Seconds the blinking lasts.
  float FlickerDuration = 0.2f;
  /// Mode, blink period and tint.
  FlickerDef Look{};

  void Play() override;
  bool Update(double elapsed) override;
  void Stop() override { _flicker.Restore(); }
  void Reset() override { _flicker.Restore(); }

 private:
  SpriteFlicker _flicker;
};

/// Plays a sound source: its own clip, or a one-shot clip over it.
class SoundFeedback final : public FeedbackItem {
 public:
  Ref<AudioSource> Source;
  /// Played as a one-shot through Source when valid; otherwise Source plays its own clip.
  AudioClip OneShot;
  /// Volume of the one-shot relative to the source, 0 or more.
  float VolumeScale = 1;

  void Play() override;
};

/// Calls a function when it plays (and optionally when reset).
class CustomFeedback final : public FeedbackItem {
 public:
  std::function<void()> OnPlay;
  std::function<void()> OnReset;

  void Play() override {
    if (OnPlay) OnPlay();
  }
  void Reset() override {
    if (OnReset) OnReset();
  }
};

}  // namespace hopscape
