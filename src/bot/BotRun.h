#pragma once
// The headless bot run: the autopilot plays `Rounds` rounds of the stage and one line per round
// is printed (seconds survived, kills, hats knocked, waves reached, deepest scripted phase, gems
// collected, power-ups used), then
// a summary. Nothing is read from or kept on the device, so the same seed gives the same lines.

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace hopscape {

/// What one round of the bot came to.
struct BotRoundResult {
  float Seconds = 0;
  int Kills = 0;
  int Hats = 0;
  int Waves = 0;
  int Phase = 0;
  /// Gems the goat collected.
  int Gems = 0;
  /// Mystery-box rewards the goat opened.
  int Powerups = 0;
};

/// A world on the virtual clock with the game started in it and the autopilot at the controls.
/// Installs an in-memory settings store and its own analytics sink for its lifetime. It plays as a
/// fresh start of the game does, whatever ran in the process before (an earlier session, a test):
/// game time starts at zero and the offline warning shows again.
class BotSession {
 public:
  /// `settings` are the run's fixed settings (the command line's), over an empty store.
  explicit BotSession(const std::string& firstScene, std::map<std::string, std::string> settings = {});
  ~BotSession();
  BotSession(const BotSession&) = delete;
  BotSession& operator=(const BotSession&) = delete;

  /// False when the first scene does not exist.
  bool Started() const;
  /// Plays frames until the next round ends in death, at most `maxFrames`; the round's result,
  /// or none when it did not end.
  std::optional<BotRoundResult> PlayRound(long long maxFrames);
  /// Game seconds into each round after which the bot stops jumping (and lets go of the button),
  /// answering the screens only; none: it plays.
  void SetHandsOffAfter(std::optional<double> seconds);
  /// Frames run so far.
  long long Frames() const;
  /// From now on each frame's sound is mixed as a device would hear it (slower), not only moved
  /// on, and its loudest sample is kept: MixPeak.
  void ListenToTheMix();
  /// Largest |sample| of the output since ListenToTheMix; 0 before.
  float MixPeak() const;
  /// Runs frames (the bot idle) until the last round's save has its outcome, at most `seconds` of
  /// real time: an online round end waits for the backend's answer. True when it has one.
  bool SettleLastRoundEnd(double seconds);

 private:
  struct State;
  std::unique_ptr<State> _state;
};

/// What a bot run plays.
struct BotRunOptions {
  std::string Scene = "Main";  ///< the stage, opened after start-up
  int Rounds = 3;
  /// Frames after which the run stops, mid-round if need be; none: every round is played out.
  std::optional<long long> FrameBudget;
  /// Settings fixed for the run (a backend address, its salt); none: offline, as always.
  std::map<std::string, std::string> Settings;
  /// Game seconds into each round after which the bot stops jumping; none: it plays rounds out.
  std::optional<double> HandsOffAfter;
};

/// Plays the rounds; the process exit code (0, or 2 when the rounds could not be played).
int RunBotRounds(const BotRunOptions& options);

}  // namespace hopscape
