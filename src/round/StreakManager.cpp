/*
 * Carries a streak from its first stomp to its end. EnemyWasAttacked starts or extends it, sends
 * the events, saves a new best and cheers; EnemyWasKilled relies on the size that call has just
 * set, so it must come second. A landing seen in Update and a death heard in OnGameFlow both
 * finish through EndStreak, which tells the streak's gems. The player is looked up when a spawn
 * completes; without one, landings end nothing and no shades are given.
 */
#include "round/StreakManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/EnemyEvents.h"
#include "core/Events.h"
#include "core/GameFlowState.h"
#include "core/SceneSingleton.h"
#include "cosmetics/Accessorizer.h"
#include "platform/character/Character.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "progression/StatTracker.h"
#include "round/Announcer.h"
#include "round/Enemy.h"
#include "round/GemDrops.h"
#include "round/Player.h"

namespace hopscape {

namespace {
constexpr int MIN_ANNOUNCED_STREAK = 2;
constexpr float SHADES_ROCKED_INTENSITY = 2;
constexpr float MIN_INTENSITY = 1;
constexpr float MAX_INTENSITY = 9;
// Sizes from this one on read LONG_STREAK_TEXT followed by size - 8.
constexpr int FIRST_LONG_STREAK = 10;
// Size 9 is the last with a word of its own, so size 10 reads as that word with +2.
constexpr int LONG_STREAK_OFFSET = 8;

float Now() { return static_cast<float>(Clock::Main().GameTime()); }
}  // namespace

StreakManager* StreakManager::Instance() { return SceneSingleton<StreakManager>::Instance(); }

void StreakManager::Awake() {
  SceneSingleton<StreakManager>::Claim(*this, "StreakManager");
}

void StreakManager::Start() { _bestStreakSize = StatTracker::GetInt(StatTracker::BOUNCE_STREAK, 0); }

void StreakManager::OnDestroy() {
  SceneSingleton<StreakManager>::Release(*this);
}

void StreakManager::OnEnable() {
  _gameFlow = Svc::Get<Events>().Subscribe(Listener<GameFlowEvent>::Of<&StreakManager::OnGameFlow>(this));
}

void StreakManager::OnDisable() {
  _gameFlow.Reset();
}

void StreakManager::OnGameFlow(const GameFlowEvent& event) {
  if (event.CurrentState == GameFlowState::DeathStart) {
    EndStreak();
  } else if (event.CurrentState == GameFlowState::SpawnComplete) {
    LookUpPlayer();
  }
}

void StreakManager::LookUpPlayer() {
  LevelManager* level = LevelManager::Instance();
  Character* character = level != nullptr ? level->FirstPlayer() : nullptr;
  // Replaces the earlier player at every spawn; if the level, its first player or the ability is
  // missing, the reference becomes null.
  _player = character != nullptr ? character->FindAbility<Player>() : nullptr;
}

void StreakManager::Update() {
  const Player* player = _player.Get();
  if (player != nullptr && _onAStreak && player->JustLanded()) EndStreak();
}

void StreakManager::EnemyWasAttacked(const Enemy& enemy) {
  Events& events = Svc::Get<Events>();
  if (_onAStreak) {
    ++_currentStreakSize;
    // None sticks for the rest of the streak, because a creep of a real kind differs from None and
    // sets it again: kinds A, B, A end as None.
    if (enemy.EnemyType != _currentStreakEnemyType) _currentStreakEnemyType = EnemyType::None;
    StreakStompEvent stomp;
    stomp.StreakEnemyType = _currentStreakEnemyType;
    stomp.StreakSize = _currentStreakSize;
    events.Dispatch(stomp);
  } else {
    // The first stomp only sets the streak up. StreakStompEvent goes out from the second on, while
    // EnemyStompedEvent below goes out for both.
    _currentStreakSize = 1;
    _onAStreak = true;
    _currentStreakEnemyType = enemy.EnemyType;
  }
  EnemyStompedEvent stomped;
  stomped.EnemyType = enemy.EnemyType;
  events.Dispatch(stomped);

  // Writes only on a new record: with a stored best of 7, sizes 1 to 7 leave the statistic alone
  // and size 8 saves 8.
  if (_currentStreakSize > _bestStreakSize) {
    StatTracker::SetInt(StatTracker::BOUNCE_STREAK, _currentStreakSize);
    _bestStreakSize = _currentStreakSize;
  }

  Player* player = _player.Get();
  const Accessorizer* wardrobe = player != nullptr ? player->Accessorizer.Get() : nullptr;
  const bool shadesFree = wardrobe != nullptr && !wardrobe->HasAccessoryAttachedOn(AccessorySlotType::Shades);
  // The size must match exactly, so a goat already wearing shades at that stomp gets the plain
  // cheer and no second chance in this streak. A true shadesFree also proves that player is not
  // null.
  if (shadesFree && _currentStreakSize == StreakSizeForShades) {
    player->RockShades();
    AnnounceStreak(true);
  } else {
    AnnounceStreak(false);
  }
}

void StreakManager::AnnounceStreak(bool shadesRocked) {
  const int size = _currentStreakSize;
  if (size < MIN_ANNOUNCED_STREAK) return;
  Announcer* announcer = Announcer::Instance();
  if (announcer == nullptr) return;
  if (shadesRocked) {
    announcer->Announce(SHADES_ROCKED_TEXT, SHADES_ROCKED_INTENSITY, -1);
    return;
  }
  std::string_view text;
  if (size < FIRST_LONG_STREAK) {
    // Sizes 2 to 9 map to indices 0 to 7, the whole table.
    text = STREAK_WORDS[size - MIN_ANNOUNCED_STREAK];
  } else {
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, size - LONG_STREAK_OFFSET);
    // The text is built in a member because the view handed to the announcer points into it; the
    // member also keeps its storage for the next long streak.
    _announcement.assign(LONG_STREAK_TEXT);
    _announcement.append(digits, end);
    text = _announcement;
  }
  // Size 2 gives 1 and size 10 gives 9, where it stays for longer streaks.
  const float intensity = std::clamp(static_cast<float>(size - 1), MIN_INTENSITY, MAX_INTENSITY);
  announcer->Announce(text, intensity, size - 2);
}

void StreakManager::EnemyWasKilled(Enemy& enemy) {
  if (_currentStreakSize < StreakSizeForGem) return;
  GemDrops* gems = GemDrops::Instance();
  if (gems == nullptr) return;
  // NaN marks a streak without a gem time yet, and needs isnan because it never equals itself.
  // Later gems measure their time in the streak from this moment.
  if (std::isnan(_firstGemInStreakTime)) _firstGemInStreakTime = Now();
  StreakGem* gem = gems->SpawnGem(enemy.GetTransform());
  if (gem == nullptr) return;
  gem->SetTimeInStreak(Now() - _firstGemInStreakTime);
  _gemsInCurrentStreak.emplace_back(gem);
}

void StreakManager::GemDestroyed(const StreakGem& gem) {
  // Matches by address, so a gem that is not in the list changes nothing.
  std::erase_if(_gemsInCurrentStreak, [&](const Ref<StreakGem>& g) { return g.Get() == &gem; });
}

void StreakManager::EndStreak() {
  if (!_onAStreak) return;
  // Cleared before the gems are told, so a call back into EndStreak from one of them returns at
  // once.
  _onAStreak = false;
  // A gem may report itself gone while it hears the end: walk a list nobody else changes.
  _endingGems.swap(_gemsInCurrentStreak);
  for (const Ref<StreakGem>& gem : _endingGems)
    if (StreakGem* live = gem.Get()) live->StreakEnded();
  _endingGems.clear();
  // Reset only after the gems have heard, so that during StreakEnded the size is still that of the
  // finished streak.
  _currentStreakSize = 0;
  _firstGemInStreakTime = std::numeric_limits<float>::quiet_NaN();
}

}  // namespace hopscape
