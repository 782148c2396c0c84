#include "bot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/StageLayout.h"
#include "content/Tuning.h"
#include "cosmetics/Accessorizer.h"
#include "platform/character/Character.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "pickups/Gem.h"
#include "pickups/MysteryBox.h"
#include "platform/physics/BoxCollider2D.h"
#include "round/Enemy.h"
#include "round/Player.h"
#include "spawning/EnemySpawner.h"
#include "ui/GameOverDialog.h"
#include "ui/HighScoreDialog.h"
#include "ui/RateGameUIController.h"
#include "ui/OfflineWarningDialog.h"
#include "ui/TutorialDialog.h"

namespace hopscape {

namespace {

constexpr int DIALOG_GLANCE_FRAMES = 10;
constexpr int CAST_REFRESH_FRAMES = 30;
constexpr int CALM_REPLAN_FRAMES = 4;
constexpr int FOLLOW_FRAMES = 4;         // a waiting plan is searched for afresh at least this often,
constexpr int PRESS_NEAR_FRAMES = 6;     // when its press is this close
constexpr float CLEAN_PLAN = -10;        // or when it is worth less (it grazes or hits a creep)
constexpr float ON_THE_FLOOR = 0.03f;    // world units between feet and floor that still count as standing
constexpr float STOMP_SEEN = 0.7f;       // of the bounce's speed: a rise this sudden without a press was a stomp
constexpr float SAME_CREEP = 1.0f;       // world units a creep can move between two frames
constexpr Vector2 PORTAL_SIZE{1.2f, 1.2f};  // where a creep is about to stand
constexpr float PORTAL_EARLY = 0.15f;    // seconds before its creep is due that a portal is already kept clear of

/// The open dialog of type T: dialogs open at the root of the active scene. `present` is set
/// when there is one, open or not.
template <class T>
T* FindDialog(const std::vector<GameObject*>& roots, bool& present) {
  for (GameObject* root : roots) {
    T* dialog = root->GetComponent<T>();
    if (dialog == nullptr) continue;
    present = true;
    if (root->ActiveSelf()) return dialog;
  }
  return nullptr;
}

/// A hit box relative to a point.
Bounds2D Relative(const BoxCollider2D* box, Vector2 to) {
  if (box == nullptr) return {};
  const Bounds2D b = box->Bounds();
  return {b.Min - to, b.Max - to};
}

/// Movement since the last frame, matched to the nearest thing seen then.
Vector2 Moved(Vector2 now, const std::vector<Vector2>& before, float dt) {
  Vector2 velocity{};
  float best = SAME_CREEP * SAME_CREEP;  // squared distances: the nearest is the same
  for (const Vector2& last : before) {
    const float dx = last.x - now.x;
    const float dy = last.y - now.y;
    const float d = dx * dx + dy * dy;
    if (d < best && dt > 0) best = d, velocity = (now - last) * (1.0f / dt);
  }
  return velocity;
}

}  // namespace

Autopilot::Autopilot(std::string stage) : _stageName(std::move(stage)) {}
Autopilot::~Autopilot() = default;

void Autopilot::RefreshCast(double gameTime) {
  _enemies.clear();
  for (Enemy* enemy : Object::FindObjectsOfType<Enemy>())
    _enemies.push_back({enemy, enemy->GetGameObject().GetComponent<BoxCollider2D>(), enemy->GetGameObject().GetComponent<Accessorizer>()});
  // The same portals come back from their pool: how long each has been open is kept. One new to
  // the bot may have opened as long ago as the last look at the cast.
  std::vector<SeenPortal> portals;
  for (EnemySpawner* portal : Object::FindObjectsOfType<EnemySpawner>()) {
    const auto known = std::find_if(_portals.begin(), _portals.end(), [portal](const SeenPortal& p) { return p.Portal.Get() == portal; });
    portals.push_back({portal, known != _portals.end() ? known->OpenedAt : gameTime - CAST_REFRESH_FRAMES * BotForecast::STEP});
  }
  _portals.swap(portals);
  _gems.clear();
  for (Gem* gem : Object::FindObjectsOfType<Gem>()) _gems.emplace_back(gem);
  const std::vector<MysteryBox*> boxes = Object::FindObjectsOfType<MysteryBox>();
  _box = boxes.empty() ? nullptr : boxes.front();
}

bool Autopilot::AnswerDialogs() {
  // The screens between rounds, tapped the way a player taps them: a glance every few frames.
  if (--_dialogCheckIn > 0) return false;
  _dialogCheckIn = DIALOG_GLANCE_FRAMES;
  const Scene* scene = World::Current().Scenes().GetActiveScene();
  if (scene == nullptr) return false;
  // Dialogs are made as they are shown: with none on the screen and nothing made since the last
  // glance (in the same scene), none has appeared.
  const std::uint64_t made = GameObject::MadeCount();
  if (!_dialogsPresent && made == _dialogsGlancedAt && scene == _dialogsScene) return false;
  _dialogsGlancedAt = made;
  _dialogsScene = scene;
  const std::vector<GameObject*> roots = scene->GetRootGameObjects();
  bool answered = false;
  _dialogsPresent = false;
  if (auto* tutorial = FindDialog<TutorialDialog>(roots, _dialogsPresent)) tutorial->Button_Okay(), answered = true;
  if (auto* warning = FindDialog<OfflineWarningDialog>(roots, _dialogsPresent)) warning->Exit(), answered = true;
  if (auto* best = FindDialog<HighScoreDialog>(roots, _dialogsPresent)) best->CloseHighScorePanel(), answered = true;
  // "Later", the answer that changes least: the invitation comes back for the player in two days.
  if (auto* rate = FindDialog<RateGameUIController>(roots, _dialogsPresent)) rate->UserSelectLater(), answered = true;
  if (auto* over = FindDialog<GameOverDialog>(roots, _dialogsPresent)) {
    if (_roundsLeft > 0 && !_gameOverCounted) --_roundsLeft;
    _gameOverCounted = true;  // the screen stays up while the round is saved
    if (_roundsLeft == 0) return true;  // done playing: the screen stays for whoever comes next
    over->Button_TryAgain(), answered = true;
  }
  if (answered) {
    Input::Current().Jump().Release();
    _holdLeft = 0;
    _seenGoat = false;
  }
  return answered;
}

void Autopilot::Look(double gameTime) {
  const auto dt = static_cast<float>(_lastTime >= 0 ? gameTime - _lastTime : 0);
  _lastTime = gameTime;
  if (!_stage) {
    const content::GoatTuning tuning = content::LoadGoatTuning();
    _shape.Speed = tuning.Speed;
    _stage = std::make_unique<BotStage>(content::LoadStageLayout(_stageName));
    _planner = std::make_unique<JumpPlanner>(*_stage, _shape, JumpFeel::From(tuning));
  }
  LevelManager* level = LevelManager::Instance();
  Character* goat = level != nullptr ? level->FirstPlayer() : nullptr;
  if (goat == nullptr || !goat->GetGameObject().ActiveInHierarchy() || !goat->ModelShown()) {
    _seenGoat = false;
    return;
  }
  const Vector3 at = goat->GetTransform().Position();
  const Vector2 now{at.x, at.y};
  if (!_seenGoat) {
    // Its shape, once per sighting (the planner reads it from here): the hit boxes move with it
    // and only mirror when it turns.
    if (const auto* body = goat->GetGameObject().GetComponent<BoxCollider2D>()) _shape.BodySize = body->Size();
    if (const Player* player = goat->FindAbility<Player>()) {
      _shape.Feet = Relative(player->AttackCollider.Get(), now);
      _shape.Defense = Relative(player->DefenseCollider.Get(), now);
    }
  }
  _gameOverCounted = false;
  LookAtGoat(now, dt);
  LookAtCreeps(gameTime, dt);
  LookAtPickups();
}

void Autopilot::LookAtPickups() {
  // Gems once they shine fully (they can be taken), the box once it has faded in.
  _pickups.clear();
  for (const Ref<Gem>& ref : _gems) {
    const Gem* gem = ref.Get();
    if (gem == nullptr || !gem->GetGameObject().ActiveInHierarchy() || !gem->Pickupable()) continue;
    if (const auto* box = gem->GetGameObject().GetComponent<BoxCollider2D>()) _pickups.push_back({box->Bounds(), false});
  }
  if (const MysteryBox* box = _box.Get(); box != nullptr && box->Openable())
    if (const auto* area = box->GetGameObject().GetComponent<BoxCollider2D>()) _pickups.push_back({area->Bounds(), true});
}

void Autopilot::LookAtGoat(const Vector2& now, float dt) {
  const JumpFeel& feel = _planner->Feel();
  const float half = 0.5f * _shape.BodySize.x;
  const float bottom = now.y - 0.5f * _shape.BodySize.y;
  const bool wasGrounded = _motion.Grounded;
  const float lastVy = _motion.Vy;
  float vy = 0;
  if (_seenGoat && dt > 0) {
    const float vx = (now.x - _goat.x) / dt;
    if (std::abs(vx) > 0.5f) _heading = vx > 0 ? 1.0f : -1.0f;
    // The speed at the end of the frame: the rise it showed plus half a frame of gravity.
    const float shown = (now.y - _goat.y) / dt;
    vy = shown + 0.5f * feel.Gravity * (shown < 0 ? feel.FallMultiplier : 1.0f) * dt;
  }
  const float floor = _stage->SupportTop(now.x - half, now.x + half, bottom + ON_THE_FLOOR);
  const bool grounded = !_pressed && bottom - floor < ON_THE_FLOOR && vy < feel.JumpSpeed * 0.5f;

  GoatMotion& m = _motion;
  if (!_seenGoat) {
    m = GoatMotion{};
    m.JumpsLeft = feel.NumberOfJumps;
  } else if (_pressed) {
    const int airJumps = std::min(m.JumpsLeft, feel.NumberOfJumps - 1);
    if (wasGrounded) m.JumpsLeft = feel.NumberOfJumps - 1;
    else if (airJumps > 0 && m.Airborne >= feel.JumpMinimumAirTime) m.JumpsLeft = airJumps - 1;
    m.Airborne = 0;
  } else if (!grounded && vy - lastVy > STOMP_SEEN * feel.StompBounce) {
    m.JumpsLeft = std::max(m.JumpsLeft, std::min(1, feel.NumberOfJumps - 1));  // a stomp gives the air jump back
  } else if (!grounded && wasGrounded) {
    m.JumpsLeft = std::min(m.JumpsLeft, feel.NumberOfJumps - 1);  // ran off an edge
    m.Airborne = 0;
  }
  if (grounded) {
    m.JumpsLeft = feel.NumberOfJumps;
    m.Airborne = 0;
    vy = 0;
  } else if (_seenGoat) {
    m.Airborne += dt;
  }
  m.Grounded = grounded;
  m.Y = now.y;
  m.Vy = vy;
  _goat = now;
  _seenGoat = true;
}

void Autopilot::LookAtCreeps(double gameTime, float dt) {
  if (--_castRefreshIn <= 0) {
    _castRefreshIn = CAST_REFRESH_FRAMES;
    // Pools make their creeps and portals up front and seldom grow: look again only when
    // something new has been made.
    if (const std::uint64_t made = GameObject::MadeCount(); made != _objectsMade) {
      _objectsMade = made;
      RefreshCast(gameTime);
    }
  }
  _positions.clear();
  _creeps.clear();
  for (const CastMember& member : _enemies) {
    const Enemy* enemy = member.Creep.Get();
    if (enemy == nullptr) continue;
    const Character* body = enemy->Character();
    // One still fading in at its portal cannot hurt yet: the portal stands for it until it is out.
    if (!enemy->GetGameObject().ActiveInHierarchy() || body == nullptr || !body->ModelShown() || enemy->IsDead() ||
        enemy->Spawning)
      continue;
    const Vector3 p = enemy->GetTransform().Position();
    SeenCreep seen;
    seen.Position = {p.x, p.y};
    if (const BoxCollider2D* box = member.Body.Get()) seen.BodySize = box->Size();
    seen.Vulnerable = Relative(enemy->DefenseCollider.Get(), seen.Position);
    seen.Attack = Relative(enemy->AttackCollider.Get(), seen.Position);
    seen.Flyer = enemy->EnemyType == EnemyType::Hotdog;
    const Accessorizer* accessories = member.Accessories.Get();
    const bool hat = accessories != nullptr && accessories->HasAccessoryAttachedOn(AccessorySlotType::Hat);
    seen.DiesOnStomp = !hat && enemy->EnemyType != EnemyType::Potato;
    seen.Velocity = Moved(seen.Position, _lastCreepPositions, dt);
    _positions.push_back(seen.Position);
    _creeps.push_back(seen);
  }
  _lastCreepPositions.swap(_positions);
  // An opening portal is where a creep is about to stand: kept clear of like a creep's side.
  // A portal a potato throws flies and falls; one at a spawn point hangs where it opened.
  _positions.clear();
  for (SeenPortal& seenPortal : _portals) {
    const EnemySpawner* portal = seenPortal.Portal.Get();
    if (portal == nullptr || !portal->GetGameObject().ActiveInHierarchy() || portal->EnemyEnabled()) {
      seenPortal.OpenedAt = -1;
      continue;
    }
    if (seenPortal.OpenedAt < 0) seenPortal.OpenedAt = gameTime;
    const Vector3 p = portal->GetTransform().Position();
    SeenCreep seen;
    seen.Position = {p.x, p.y};
    seen.BodySize = PORTAL_SIZE;
    seen.Attack = Bounds2D::FromCenterSize({}, PORTAL_SIZE);
    seen.Stompable = false;
    // It grows in, then its creep fades in for the portal's delay; only then can the creep hurt.
    const float growIn = std::max(EnemySpawner::GROW_IN_SHARE * portal->SpawnDelay, EnemySpawner::MIN_GROW_IN_SECONDS);
    const auto open = static_cast<float>(gameTime - seenPortal.OpenedAt);
    seen.HarmlessFor = std::max(0.0f, growIn + portal->SpawnDelay - open - PORTAL_EARLY);
    seen.Velocity = Moved(seen.Position, _lastPortalPositions, dt);
    seen.Flyer = std::abs(seen.Velocity.x) + std::abs(seen.Velocity.y) < 0.1f;
    _positions.push_back(seen.Position);
    _creeps.push_back(seen);
  }
  _lastPortalPositions.swap(_positions);
}

void Autopilot::Think(double gameTime) {
  if (_roundsLeft == 0 || AnswerDialogs()) return;
  if (_handsOff) {
    _pressed = false;
    _holdLeft = 0;
    Input::Current().Jump().Release();
    return;
  }
  Look(gameTime);
  _pressed = false;
  InputButton& jump = Input::Current().Jump();
  if (_holdLeft > 0) {
    if (--_holdLeft == 0) jump.Release();
    return;
  }
  // In the air with no jump left there is nothing to decide.
  if (!_seenGoat || (_creeps.empty() && _pickups.empty()) || (!_motion.Grounded && _motion.JumpsLeft == 0)) return;
  _forecast.Build(*_stage, _shape, _goat, _heading, _creeps, _pickups);
  if (!_forecast.AnyNear() && _forecast.PickupCount() == 0) return;
  // Out of danger the bot looks for heads to land on only every few frames.
  if (--_calmFramesLeft > 0 && _planner->Calm(_motion, _forecast)) return;
  // A clean plan that waits is followed while it holds up on each new forecast (a player keeps
  // to the jump they have in mind); the full search runs again when it gets worse, when its
  // press comes near, or every few frames.
  if (--_followFramesLeft > 0 && _plan.FirstPress > PRESS_NEAR_FRAMES && _planValue > CLEAN_PLAN) {
    const JumpPlan later = _plan.Later();
    const float value = _planner->Evaluate(_motion, _forecast, later);
    if (value >= _planValue) {
      _plan = later;
      _planValue = value;
      return;
    }
  }
  _calmFramesLeft = CALM_REPLAN_FRAMES;
  _followFramesLeft = FOLLOW_FRAMES;
  const JumpChoice choice = _planner->Choose(_motion, _forecast);
  _plan = choice.Best;
  _planValue = choice.BestValue;
  if (!choice.Press) return;
  jump.Press();
  _holdLeft = choice.HoldFrames;
  _pressed = true;
}

}  // namespace hopscape
