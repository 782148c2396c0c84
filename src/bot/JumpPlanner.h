#pragma once
// JumpPlanner: chooses when to press the jump button and for how long, the way a player who
// knows the goat's jump would: it tries pressing now or a little later, short or long, with or
// without the air jump after it, runs each choice through its own picture of the jump against the
// forecast, and takes the one that stays clear of every creep's side (and lands on heads where it
// can). Only the choice for this frame is used; the next frame plans again.

#include "bot/BotForecast.h"
#include "content/Tuning.h"

namespace hopscape {

/// How the goat jumps, from its tunables: what a player learns in a few rounds.
struct JumpFeel {
  float Gravity = -42;
  float FallMultiplier = 1.35f;
  float MaxFallSpeed = 24;
  float JumpSpeed = 0;     ///< upward speed of a ground jump
  float AirJumpSpeed = 0;  ///< and of the air jump
  float ReleaseSpeedFactor = 0.45f;
  float MinimumPressTime = 0.08f;
  float JumpMinimumAirTime = 0.08f;
  float StompBounce = 15;
  int NumberOfJumps = 2;

  static JumpFeel From(const content::GoatTuning& tuning);
};

/// The goat's vertical state as the bot reads it.
struct GoatMotion {
  float Y = 0;             ///< centre
  float Vy = 0;
  bool Grounded = true;
  int JumpsLeft = 2;
  float Airborne = 0;      ///< seconds since it left the ground or last jumped
};


/// One plan: up to two presses, frames from now (-1: none), each held for so many frames.
struct JumpPlan {
  int FirstPress = -1, FirstHold = 0, SecondPress = -1, SecondHold = 0;
  /// The same presses seen one frame later.
  JumpPlan Later() const {
    return {FirstPress - 1, FirstHold, SecondPress < 0 ? -1 : SecondPress - 1, SecondHold};
  }
};

/// This frame's decision: press now and hold for `HoldFrames`, or not.
struct JumpChoice {
  bool Press = false;
  int HoldFrames = 0;
  float Value = 0;         ///< of the best plan; very low when every plan is hit
  JumpPlan Best;           ///< the plan that came out best
  float BestValue = 0;     ///< what Evaluate gives it
};

class JumpPlanner {
 public:
  JumpPlanner(const BotStage& stage, const GoatShape& goat, const JumpFeel& feel);

  JumpChoice Choose(const GoatMotion& now, const BotForecast& forecast) const;

  /// Whether the search drops lines that can no longer beat the best plan found so far (on by
  /// default; the choice is the same either way, only slower without).
  void DropHopelessLines(bool drop) { _dropHopeless = drop; }
  const JumpFeel& Feel() const { return _feel; }

  /// True when running on without a press meets no creep's side, not even closely: then the
  /// plan can wait a few frames.
  bool Calm(const GoatMotion& now, const BotForecast& forecast) const;

  /// What a plan is worth: hits cost most, grazes and spent jumps a little, stomps gain.
  float Evaluate(const GoatMotion& now, const BotForecast& forecast, const JumpPlan& plan) const;

 private:
  struct Sim;
  void Step(Sim& sim, const BotForecast& forecast, int step, bool press, bool release) const;
  float Finish(const Sim& sim) const;
  static bool SameCourse(const Sim& a, const Sim& b);

  const BotStage& _stage;
  const GoatShape& _goat;  // the goat's hit boxes, as last measured by the bot
  JumpFeel _feel;
  // A frame's fall under gravity, rising and falling, worked out once as each step would.
  struct Fall {
    float SpeedGain;  // the acceleration times a frame
    float Drop;       // half the acceleration times a frame squared
  };
  Fall _rising{}, _falling{};
  bool _dropHopeless = true;
};

}  // namespace hopscape
