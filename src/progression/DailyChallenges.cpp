/*
 * Loads the title data once the cloud session is up, then restores or draws the day's challenges
 * and keeps their trackers running in step with the active scene. The settings store is the
 * lasting state: the stored day decides between restoring and drawing, and the picks, progress and
 * reported flags hang on that day. Game flow events later repeat the same setup when the local
 * date has changed. Round reporting reads the live trackers and the stored flags together.
 */
#include "progression/DailyChallenges.h"

#include "backend/AnalyticsEvent.h"
#include "backend/Cloud.h"
#include "core/Events.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/World.h"
#include "progression/ChallengeEvents.h"
#include "progression/DailyChallengeDraw.h"
#include "progression/DailyChallengeModels.h"

namespace hopscape {

namespace {
constexpr const char* Prefix = "DailyChallenges: ";

// Serves only the refresh gate. The day itself comes from Now(), so a changed device clock does
// not move the gate.
double EngineTime() { return Clock::Main().GameTime(); }
}  // namespace

std::time_t DailyChallenges::Now() { return WallClock ? WallClock() : std::time(nullptr); }

// The returned task is dropped, so the outcome is told only through AsyncCompleteLoad or
// AsyncLoadFailed.
void DailyChallenges::LoadData() { RunLoad(Svc::Share<DailyChallenges>()); }

// Static, with the shared pointer taken by value: the coroutine keeps its own share, so the
// service stays alive while the wait for the cloud is suspended.
Task<void> DailyChallenges::RunLoad(std::shared_ptr<DailyChallenges> self) {
  Log::Info("DailyChallenges::LoadData");
  const Task<bool> cloud = Cloud::WaitUntilLoaded();
  co_await cloud.Done();
  // Completion is tested first, so Result() is read only from a task that has one; a result of
  // false fails the load as well.
  if (!cloud.IsCompletedSuccessfully() || !cloud.Result()) {
    Log::Warning("DailyChallenges: Unable to load. Cloud startup canceled.");
    self->AsyncLoadFailed();
    co_return;
  }
  bool loaded = false;
  // An exception leaves `loaded` false, so it ends in AsyncLoadFailed like any other failed load
  // instead of leaving the load without an outcome.
  try {
    loaded = self->InternalLoadData();
  } catch (const std::exception& e) {
    Log::Exception(e, "DailyChallenges: the load failed");
  }
  if (loaded)
    self->AsyncCompleteLoad();
  else
    self->AsyncLoadFailed();
}

bool DailyChallenges::InternalLoadData() {
  const Cloud& cloud = Svc::Get<Cloud>();
  _definitions = DailyChallengeDefinitions::FromJson(cloud.DailyChallengesDefinitions());
  for (const std::string& problem : _definitions.Problems())
    Log::Warning(std::string(Prefix) + "title data \"DailyChallenges\": " + problem);
  // Reward problems are only logged: a missing amount later counts as 0 XP. Problems that prevent
  // a draw, tested below, do fail the load.
  _rewards = DailyChallengeRewards::FromJson(cloud.DailyChallengeRewards());
  for (const std::string& problem : _rewards.Problems())
    Log::Warning(std::string(Prefix) + "title data \"DailyChallengeRewards\": " + problem);
  const DailyChallengeModels& models = Svc::Get<DailyChallengeModels>();
  const auto problems = _definitions.DrawProblems([&](const std::string& name) { return models.HasModel(name); });
  if (!problems.empty()) {
    for (const std::string& problem : problems) Log::Error(std::string(Prefix) + problem);
    Log::Warning("DailyChallenges: Unable to load. The title data's challenge definitions cannot be drawn from.");
    // Leaving before SetupChallenges keeps the settings store untouched, so the day's picks and
    // progress outlast a load with unusable definitions.
    return false;
  }
  SetupChallenges();
  // Subscribed after the first setup, so a game flow event cannot start a setup of its own before
  // the definitions are checked and the trackers built.
  _gameFlow = Svc::Get<Events>().Subscribe<GameFlowEvent>(Listener<GameFlowEvent>::Of<&DailyChallenges::OnGameFlowEvent>(this));
  return true;
}

void DailyChallenges::SetupChallenges() {
  // Must come first: the test below compares with _dayEpoch, and ClearExpiredDailyChallenges
  // stores it as the day of the new picks.
  SetDayEpoch();
  if (WereChallengesSelectedToday()) {
    Log::Info("DailyChallenges: Challenges already selected today. Loading from disk.");
    LoadTodaysSelectedChallenges();
  } else {
    Log::Info("DailyChallenges: No challenges selected yet. Selecting some.");
    // Must precede the selection, since a new tracker loads the stored progress of its difficulty
    // and would otherwise start with yesterday's count.
    ClearExpiredDailyChallenges();
    SelectTodaysChallenges();
  }
  Log::Info("DailyChallenges: Tracking incomplete challenges");
  Svc::Get<Events>().Dispatch<DailyChallengesLoadedEvent>();
  SetupTracking();
  _nextAllowedRefreshTime = EngineTime() + REFRESH_INTERVAL_SECONDS;
}

void DailyChallenges::SetDayEpoch() { _dayEpoch = DayEpochOf(LocalDate(Now())); }

bool DailyChallenges::WereChallengesSelectedToday() const {
  // -1 is the answer when no day is stored. The test is for equality, not order, so a date that
  // moved backwards also counts as another day.
  return Settings::Store().GetInt(DAY_KEY, -1) == _dayEpoch;
}

void DailyChallenges::LoadTodaysSelectedChallenges() {
  std::vector<DailyChallengeDefinition> definitions;
  // Going up by difficulty rebuilds the set in the order Easy, Medium, Hard. An id that is not
  // found stays in the store, so the challenge can return on a later load the same day.
  for (int d = 1; d <= MAX_DIFFICULTY; ++d) {
    const std::string id = Settings::Store().GetString(Key(SELECTED_KEY, d));
    const DailyChallengeDefinition* definition = _definitions.GetDefinition(id);
    if (definition != nullptr)
      definitions.push_back(*definition);
    else
      Log::Warning(std::string(Prefix) + "today's " + DifficultyName(d) + " challenge \"" + id +
                   "\" is not in the title data; it is left out today");
  }
  CreateDailyChallengeSet(definitions);
}

void DailyChallenges::ClearExpiredDailyChallenges() {
  for (int d = 1; d <= MAX_DIFFICULTY; ++d) ClearExpired(d);
  Settings::Store().DeleteKey(BONUS_KEY);
  Settings::Store().SetInt(DAY_KEY, _dayEpoch);
}

void DailyChallenges::ClearExpired(int difficulty) {
  ISettingsStore& store = Settings::Store();
  store.DeleteKey(AbstractChallengeModel::ProgressKey(difficulty));
  store.DeleteKey(Key(REPORTED_KEY, difficulty));
  store.DeleteKey(Key(SELECTED_KEY, difficulty));
  store.DeleteKey(AbstractChallengeModel::CosmeticsKey(difficulty));
}

void DailyChallenges::SelectTodaysChallenges() {
  const DailyChallengeDraw draw = DailyChallengeDraw::For(LocalDate(Now()), _definitions);
  AnalyticsEvent("Game_ChallengesSelected")
      .AddString("cs_today", DateText(draw.Today))
      .AddString("cs_epoch", DateText(DailyChallengeDraw::EPOCH))
      .AddString("cs_start_of_week", DateText(draw.WeekStart))
      .AddString("cs_time_since_epoch", DaySpanText(draw.WeekStart - DailyChallengeDraw::EPOCH))
      .AddInt("cs_days_since_epoch", draw.Seed)
      .AddInt("cs_day_of_week", draw.DayOfWeek)
      .AddInt("cs_seed1", draw.Seed1)
      .AddInt("cs_seed2", draw.Seed2)
      .AddInt("cs_seed3", draw.Seed3)
      .AddString("cs_selection1", draw.Picks[0].Id)
      .AddString("cs_selection2", draw.Picks[1].Id)
      .AddString("cs_selection3", draw.Picks[2].Id)
      .Send();
  // Copies the picks into a vector, so drawn and restored days go through the same building step.
  CreateDailyChallengeSet({draw.Picks.begin(), draw.Picks.end()});
}

void DailyChallenges::CreateDailyChallengeSet(const std::vector<DailyChallengeDefinition>& definitions) {
  // The old trackers must stop listening before the new set replaces them, or a day change would
  // leave two sets at work during the swap.
  if (_todaysChallenges) _todaysChallenges->Dispose();
  _todaysChallenges = std::make_unique<DailyChallengeSet>();
  for (const DailyChallengeDefinition& definition : definitions) {
    Log::Info(std::string(Prefix) + "[" + definition.Model + "] " + definition.Description);
    if (auto tracker = CreateChallenge(&definition)) _todaysChallenges->Add(std::move(tracker));
    // Stored even when no tracker could be made, so the pick stays fixed for the day. On a
    // restored day this writes the same id again.
    Settings::Store().SetString(Key(SELECTED_KEY, definition.Difficulty), definition.Id);
  }
}

std::unique_ptr<AbstractChallengeModel> DailyChallenges::CreateChallenge(const DailyChallengeDefinition* definition) const {
  if (definition == nullptr) return nullptr;
  return Svc::Get<DailyChallengeModels>().GetConcreteChallenge(*definition);
}

void DailyChallenges::SetupTracking() {
  const Scene* active = World::Current().Scenes().GetActiveScene();
  // The subscription below reports only later changes, so the scene that is already active is
  // handed over as a change from no scene. With no active scene the name does not match and the
  // trackers stay stopped.
  OnSceneChanged({SceneHandle{}, active ? active->ToHandle() : SceneHandle{}});
  _sceneChanges = Subscription(SceneEvents::ActiveSceneChanged(),
                               Listener<ActiveSceneChange>::Of<&DailyChallenges::OnSceneChanged>(this));
}

void DailyChallenges::OnSceneChanged(const ActiveSceneChange& change) {
  if (!_todaysChallenges) return;
  // Stops even when the new scene is the tracked one again: the start that follows then registers
  // listeners once and lets trackers look up the new stage's objects, as WearAnyShadesAndXCape
  // does with its slots.
  _todaysChallenges->StopTracking();
  if (change.Current.Name == TRACKED_SCENE) _todaysChallenges->StartTracking();
}

void DailyChallenges::OnGameFlowEvent(const GameFlowEvent& event) {
  // A setup at 100 s blocks the check until 110 s. Only a setup moves this limit, so after that
  // each spawn start or completed death compares the day.
  if (EngineTime() < _nextAllowedRefreshTime) return;
  if (event.CurrentState != GameFlowState::SpawnStart && event.CurrentState != GameFlowState::DeathComplete) return;
  SetDayEpoch();
  // SetupChallenges makes the same comparison again, finds the stored day outdated and so takes
  // the drawing branch.
  if (Settings::Store().GetInt(DAY_KEY, -1) != _dayEpoch) SetupChallenges();
}

bool DailyChallenges::NeedsToBeReported(const AbstractChallengeModel& challenge) const {
  // The flag lives in the store, so a completed challenge the backend has not acknowledged is
  // offered again after a restart on the same day.
  return challenge.IsCompleted() && Settings::Store().GetInt(Key(REPORTED_KEY, challenge.Definition.Difficulty), 0) != 1;
}

// With Easy and Hard complete and unreported this returns 1 and 3 and logs "1,3". Before the first
// setup the list is empty, and the line is still logged.
std::vector<std::int32_t> DailyChallenges::GetCompletedUnreportedChallenges() {
  std::vector<std::int32_t> difficulties;
  std::string line = std::string(Prefix) + "To be reported: ";
  if (_todaysChallenges) {
    for (const auto& tracker : _todaysChallenges->All) {
      if (!NeedsToBeReported(*tracker)) continue;
      if (!difficulties.empty()) line += ',';
      difficulties.push_back(tracker->Definition.Difficulty);
      line += std::to_string(tracker->Definition.Difficulty);
    }
  }
  Log::Info(line);
  return difficulties;
}

void DailyChallenges::MarkChallengeReported(std::int32_t difficulty) {
  if (difficulty == DailyChallengeReward::BONUS_DIFFICULTY) {
    // Stored before the event goes out, so a listener that asks ReceivedDailyBonus() already gets
    // true.
    Settings::Store().SetInt(BONUS_KEY, 1);
    Svc::Get<Events>().Dispatch<DailyChallengeBonusReceivedEvent>();
    return;
  }
  Settings::Store().SetInt(Key(REPORTED_KEY, difficulty), 1);
}

void DailyChallenges::MarkChallengesReported(const std::vector<DailyChallengeReward>& rewards) {
  for (const DailyChallengeReward& reward : rewards) MarkChallengeReported(reward.Difficulty);
}

bool DailyChallenges::ReceivedDailyBonus() const { return Settings::Store().GetInt(BONUS_KEY, 0) == 1; }

void DailyChallenges::Shutdown() {
  // Both subscriptions end first, so no scene or game flow event can restart trackers or build a
  // new set during the teardown. The stored picks and progress stay for the next start.
  _sceneChanges.Reset();
  _gameFlow.Reset();
  if (_todaysChallenges) _todaysChallenges->Dispose();
  _todaysChallenges.reset();
}

}  // namespace hopscape
