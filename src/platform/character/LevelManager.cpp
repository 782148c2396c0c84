/*
 * Holds the players, start positions and checkpoints of a level, and links deaths, respawns and
 * time scale requests to event channels. Awake puts the object in a slot of the current world,
 * where the static CharacterDied finds it. Start completes the player list and records where each
 * one stands, which Respawn falls back on when there is no checkpoint. The static time scale
 * methods only send events; OnTimeScaleEvent, subscribed while the component is enabled, changes
 * the clock.
 */
#include "platform/character/LevelManager.h"

#include <algorithm>

#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/character/Checkpoint.h"
#include "platform/character/EngineEvent.h"
#include "platform/character/Health.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Waits.h"
#include "platform/engine/World.h"

namespace hopscape {

namespace {
// The world keeps the slot: each world has its own level.
Ref<Object>& CurrentInstance() { return World::Current().SingletonSlot<LevelManager>(); }
}  // namespace

LevelManager::LevelManager(const LevelManagerDef& def) : _def(def) {}

LevelManager::~LevelManager() = default;

LevelManager* LevelManager::Instance() {
  World* world = World::TryCurrent();
  return world ? static_cast<LevelManager*>(world->SingletonSlot<LevelManager>().Get()) : nullptr;
}

void LevelManager::Awake() { CurrentInstance() = this; }

void LevelManager::OnDestroy() {
  // A manager that woke later may have taken the slot; it must stay there when this older one is
  // destroyed.
  if (CurrentInstance() == this) CurrentInstance() = Ref<LevelManager>{};
}

void LevelManager::OnEnable() {
  _timeScaleEvents = Subscription(TimeScaleEvents::Channel(), Listener<TimeScaleEvent>::Of<&LevelManager::OnTimeScaleEvent>(this));
}

void LevelManager::OnDisable() {
  _timeScaleEvents.Reset();
}

void LevelManager::Start() {
  // The search is skipped as soon as one player was added beforehand, so players added by hand
  // have to be complete.
  if (_players.empty())
    for (Character* c : Object::FindObjectsOfType<Character>())
      if (c->Type() == CharacterType::Player) _players.emplace_back(c);
  // AddPlayer may have recorded positions already, so the list is rebuilt. An empty reference gets
  // a zero vector, which keeps the indexes of both lists in step for Respawn.
  _startPositions.clear();
  for (const Ref<Character>& p : _players) _startPositions.push_back(p ? p->GetTransform().Position() : Vector3{});
  EngineEvents::Trigger(EngineEventType::LevelStart);
}

Character* LevelManager::FirstPlayer() const {
  for (const Ref<Character>& p : _players)
    if (Character* c = p.Get()) return c;
  return nullptr;
}

void LevelManager::AddPlayer(Character& player) {
  _players.emplace_back(&player);
  _startPositions.push_back(player.GetTransform().Position());
}

void LevelManager::AddCheckpoint(Checkpoint& checkpoint) {
  _checkpoints.emplace_back(&checkpoint);
  // This also applies after the current checkpoint was set to null: the next one added takes its
  // place.
  if (!_currentCheckpoint) _currentCheckpoint = &checkpoint;
}

void LevelManager::Respawn() {
  const Checkpoint* checkpoint = CurrentCheckpoint();
  for (std::size_t i = 0; i < _players.size(); ++i) {
    Character* character = _players[i].Get();
    if (!character) continue;
    GameObject& object = character->GetGameObject();
    if (!object.ActiveSelf()) object.SetActive(true);
    const Vector3 current = object.GetTransform().Position();
    // A checkpoint is shared by all players, while start positions are per player. A checkpoint at
    // (10, 2, 0) and a player at depth 5 give (10, 2, 5).
    const Vector3 spot = checkpoint ? checkpoint->Position() : i < _startPositions.size() ? _startPositions[i] : current;
    // The character keeps its depth: sprites sort by it.
    const Vector3 at{spot.x, spot.y, current.z};
    if (CharacterController* controller = character->Controller()) {
      controller->Reset();
      controller->Teleport(at);
    } else {
      object.GetTransform().SetPosition(at);
    }
    // Revive calls OnRespawn itself for the character on its object, so calling both here would
    // run the respawn hooks twice.
    if (Health* health = character->GetHealth())
      health->Revive();
    else
      character->OnRespawn();
  }
  // Raised once, after the loop, so listeners find the players already placed and revived.
  EngineEvents::Trigger(EngineEventType::Respawn);
}

bool LevelManager::IsPlayer(const Character& character) const {
  if (character.Type() != CharacterType::Player) return false;
  // Before the players are known (the manager has not started) every player character counts.
  if (_players.empty()) return true;
  return std::any_of(_players.begin(), _players.end(), [&](const Ref<Character>& p) { return p.Get() == &character; });
}

void LevelManager::CharacterDied(Character& character) {
  const LevelManager* level = Instance();
  if (level && level->IsPlayer(character)) EngineEvents::Trigger(EngineEventType::PlayerDeath);
}

void LevelManager::SetTimeScale(float scale) { TimeScaleEvents::Trigger({TimeScaleMethod::For, scale, 0}); }

void LevelManager::RestoreTimeScale() { TimeScaleEvents::Trigger({TimeScaleMethod::Reset, 1, 0}); }

void LevelManager::OnTimeScaleEvent(const TimeScaleEvent& event) {
  // A new request drops the pending return to normal. Otherwise, a 2 second slow motion replaced
  // after 1 second by a 5 second freeze would end that freeze 1 second in.
  StopCoroutine(_timeScaleRoutine);
  _timeScaleRoutine = {};
  if (event.Method == TimeScaleMethod::Reset) {
    Clock::Main().SetTimeScale(_def.NormalTimeScale);
    return;
  }
  Clock::Main().SetTimeScale(std::max(event.TimeScale, 0.0f));
  const double seconds = event.Duration;
  if (seconds > 0) _timeScaleRoutine = StartCoroutine([this, seconds] { return RestoreAfter(seconds); });
}

Task<void> LevelManager::RestoreAfter(double seconds) {
  // The wait counts real seconds because game time stands still at scale 0, and a wait on it would
  // not end.
  co_await WaitRealSeconds(seconds);
  Clock::Main().SetTimeScale(_def.NormalTimeScale);
}

}  // namespace hopscape
