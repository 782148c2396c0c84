#include "bot/BotRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "backend/AnalyticsEvent.h"
#include "bot/Autopilot.h"
#include "content/GameStart.h"
#include "core/EnemyEvents.h"
#include "core/Events.h"
#include "core/Svc.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/analytics/IAnalyticsSink.h"
#include "platform/audio/AudioMixer.h"
#include "platform/character/Character.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/OverriddenSettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/World.h"
#include "platform/tasks/Scheduler.h"
#include "progression/StatTracker.h"
#include "round/RoundManager.h"
#include "round/TimeTracker.h"
#include "spawning/SpawnScript.h"

namespace hopscape {

namespace {

/// Follows the rounds through the game's own reports: its analytics and its events.
class RoundRecorder final : public IAnalyticsSink {
 public:

  void Track(std::string_view name, const nlohmann::ordered_json& properties) override {
    if (name == "Game_RoundStart") {
      _current = BotRoundResult{};
      _powerupsBefore = StatTracker::GetInt(StatTracker::POWERUPS_USED, 0);
    } else if (name == "Game_RandomWaveStarted") {
      ++_current.Waves;
    } else if (name == "Game_PlayerDeath") {
      if (const SpawnScript* script = SpawnScript::Instance()) _current.Phase = script->CurrentPhase();
      const TimeTracker* timer = TimeTracker::Instance();
      _current.Seconds = timer != nullptr ? timer->LastRoundTimeElapsed() : properties.value("time_elapsed", 0.0f);
      _current.Kills = properties.value("kill_count", 0);
      _current.Gems = properties.value("gem_count", 0);
      _current.Powerups = StatTracker::GetInt(StatTracker::POWERUPS_USED, 0) - _powerupsBefore;
      Finished.push_back(_current);
    }
  }

  std::vector<BotRoundResult> Finished;

 private:
  void OnHat(const HatKnockedEvent&) { ++_current.Hats; }

  BotRoundResult _current;
  int _powerupsBefore = 0;  // the lifetime statistic when the round started
  Subscription _hats = Svc::Get<Events>().Subscribe(Listener<HatKnockedEvent>::Of<&RoundRecorder::OnHat>(this));
};

bool GoatAlive() {
  const LevelManager* level = LevelManager::Instance();
  const Character* goat = level != nullptr ? level->FirstPlayer() : nullptr;
  return goat != nullptr && !goat->IsDead();
}

void PrintSummary(const std::vector<BotRoundResult>& rounds) {
  if (rounds.empty()) return;
  std::vector<float> seconds;
  int kills = 0;
  for (const BotRoundResult& r : rounds) {
    seconds.push_back(r.Seconds);
    kills += r.Kills;
  }
  std::sort(seconds.begin(), seconds.end());
  const float mean = std::accumulate(seconds.begin(), seconds.end(), 0.0f) / static_cast<float>(seconds.size());
  std::printf("bot: %zu rounds, mean %.1f s, median %.1f s, best %.1f s, %d kills\n", rounds.size(), mean,
              seconds[seconds.size() / 2], seconds.back(), kills);
}

}  // namespace

struct BotSession::State {
  State(const std::string& firstScene, std::map<std::string, std::string> settings)
      : World(FrameLoop::RealClock::Virtual) {
    // Game time starts at zero, as in a fresh process: a seed plays the same rounds in every
    // session, not only in the first.
    Clock::Main().Reset();
    // Nothing from earlier runs (a stored best, the tutorial already seen) may change the rounds.
    std::unique_ptr<ISettingsStore> store = std::make_unique<MemorySettingsStore>();
    if (!settings.empty()) store = std::make_unique<OverriddenSettingsStore>(std::move(store), std::move(settings));
    Settings::Install(std::move(store));
    AnalyticsSinks::RemoveAll();
    Recorder = &static_cast<RoundRecorder&>(AnalyticsSinks::Install(std::make_unique<RoundRecorder>()));
    Started = content::StartGame(firstScene);
  }
  ~State() {
    World.ApplicationQuit();
    Svc::ShutdownAllServices();
    Scheduler::Main().Clear();
    AnalyticsEvent::ClearGlobals();  // the last round's id is not carried into what runs next
  }

  hopscape::World World;
  RoundRecorder* Recorder = nullptr;
  Autopilot Bot;
  bool Started = false;
  bool Foreground = false;  // a new foreground period has begun
  long long Frames = 0;
  std::size_t Reported = 0;
  std::optional<double> HandsOffAfter;
  bool Listening = false;
  float Peak = 0.0f;
  std::vector<float> Heard;
  void MoveTheSoundOn() {
    AudioMixer& mixer = AudioMixer::Main();
    if (!Listening) {
      mixer.Advance(AudioFrames);
      return;
    }
    mixer.Render(Heard.data(), AudioFrames);
    for (const float sample : Heard) Peak = std::max(Peak, std::abs(sample));
  }
  // Headless there is no device, but the voices move on by each frame's worth of sound (unmixed),
  // so sounds end (and those waiting for them go on) when they would.
  static constexpr std::size_t AudioFrames = static_cast<std::size_t>(AUDIO_SAMPLE_RATE * FrameLoop::HEADLESS_STEP);
};

BotSession::BotSession(const std::string& firstScene, std::map<std::string, std::string> settings)
    : _state(std::make_unique<State>(firstScene, std::move(settings))) {}

BotSession::~BotSession() {
  _state.reset();
  AnalyticsSinks::RemoveAll();
}

bool BotSession::Started() const { return _state->Started; }

long long BotSession::Frames() const { return _state->Frames; }

void BotSession::ListenToTheMix() {
  _state->Listening = true;
  _state->Heard.resize(2 * State::AudioFrames);
}

float BotSession::MixPeak() const { return _state->Peak; }

void BotSession::SetHandsOffAfter(std::optional<double> seconds) { _state->HandsOffAfter = seconds; }

std::optional<BotRoundResult> BotSession::PlayRound(long long maxFrames) {
  State& s = *_state;
  // Counted from the end of the last round: the screens in between are part of it.
  const long long handsOffFrame =
      s.HandsOffAfter ? static_cast<long long>(*s.HandsOffAfter / FrameLoop::HEADLESS_STEP) : -1;
  s.Bot.HandsOff(false);
  for (long long frame = 0; frame < maxFrames; ++frame) {
    if (frame == handsOffFrame) s.Bot.HandsOff(true);
    if (s.Reported < s.Recorder->Finished.size()) return s.Recorder->Finished[s.Reported++];
    if (!s.Foreground && RoundManager::Instance() != nullptr) {
      // The game is brought to the front once its stage is up, as on a fresh start: what the
      // process remembers for one foreground period (the offline warning already seen, by an
      // earlier session or test) is forgotten before the first round.
      s.World.ApplicationPause(true);
      s.World.ApplicationPause(false);
      s.Foreground = true;
    }
    s.Bot.Think(Clock::Main().GameTime());
    s.World.RunFrame();
    ++s.Frames;
    s.MoveTheSoundOn();
  }
  if (s.Reported < s.Recorder->Finished.size()) return s.Recorder->Finished[s.Reported++];
  return std::nullopt;
}

bool BotSession::SettleLastRoundEnd(double seconds) {
  State& s = *_state;
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    const RoundManager* rounds = RoundManager::Instance();
    const Round* round = rounds != nullptr ? rounds->CloudRoundManager().CurrentRound() : nullptr;
    if (round == nullptr || !round->Ended() || round->SaveSucceeded() || round->SaveFailed()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    s.World.RunFrame();
    ++s.Frames;
    s.MoveTheSoundOn();
  }
}

int RunBotRounds(const BotRunOptions& options) {
  BotSession session(options.Scene, options.Settings);
  if (!session.Started()) return 2;
  session.SetHandsOffAfter(options.HandsOffAfter);
  // A round that goes on for an hour of game time stops the run: a goat still alive by then has
  // shown what the bot can do (with armour it may never die); one that is not is a stuck round.
  constexpr long long ROUND_FRAME_LIMIT = 60LL * 60 * 60;
  const long long frameBudget = options.FrameBudget.value_or(-1);
  std::vector<BotRoundResult> rounds;
  bool stopped = false;
  for (int i = 0; i < options.Rounds; ++i) {
    const long long left = frameBudget < 0 ? ROUND_FRAME_LIMIT : std::min(ROUND_FRAME_LIMIT, frameBudget - session.Frames());
    const std::optional<BotRoundResult> r = session.PlayRound(left);
    if (!r && frameBudget >= 0 && session.Frames() >= frameBudget) {
      std::printf("stopped after %lld frames, in round %d\n", session.Frames(), i + 1);
      stopped = true;
      break;
    }
    if (!r) {
      const TimeTracker* timer = TimeTracker::Instance();
      if (GoatAlive() && timer != nullptr && timer->CurrentRoundTimeElapsed() > 0) {
        std::printf("stopped after an hour of game time, in round %d: the goat is still alive at %.2f s\n", i + 1,
                    timer->CurrentRoundTimeElapsed());
        stopped = true;
        break;
      }
      std::fprintf(stderr, "hopscape: round %d did not end within an hour of game time\n", i + 1);
      break;
    }
    std::printf("round %d: %.2f s, %d kills, %d hats, %d waves, phase %d, %d gems, %d power-ups\n", i + 1, r->Seconds, r->Kills,
                r->Hats, r->Waves, r->Phase, r->Gems, r->Powerups);
    rounds.push_back(*r);
  }
  if (!stopped && !session.SettleLastRoundEnd(10.0))
    std::fprintf(stderr, "hopscape: the last round end had no answer from the backend\n");
  PrintSummary(rounds);
  std::fflush(stdout);
  return stopped || static_cast<int>(rounds.size()) == options.Rounds ? 0 : 2;
}

}  // namespace hopscape
