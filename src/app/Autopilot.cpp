#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/character/Character.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "round/Enemy.h"
#include "spawning/EnemySpawner.h"
#include "ui/GameOverDialog.h"
#include "ui/HighScoreDialog.h"
#include "ui/OfflineWarningDialog.h"
#include "ui/TutorialDialog.h"

namespace hopscape {

namespace {

// How the bot plays, in world units and seconds.
constexpr float LOOK_AHEAD = 9.0f;          // how far ahead creeps are watched
constexpr float JUMP_WHEN_CONTACT_IN = 0.30f;  // seconds before contact at which a ground jump starts
constexpr float LEVEL_TOLERANCE = 0.6f;     // how far above the goat's middle a creep still counts as on its level
constexpr float FLYER_CLEARANCE = 3.5f;     // a flyer this high above the goat blocks a jump
constexpr float SIDE_HIT_DISTANCE = 1.4f;   // a creep this close sideways while falling calls for the air jump
constexpr int FULL_HOLD_FRAMES = 14;
constexpr int AIR_TAP_FRAMES = 6;
constexpr int SHORT_HOP_FRAMES = 2;         // let go at once: the jump is cut to a low hop
constexpr float FULL_JUMP_AIRTIME = 0.9f;   // seconds a full jump stays in the air
constexpr int COOLDOWN_FRAMES = 8;
constexpr int DIALOG_GLANCE_FRAMES = 10;
constexpr int CAST_REFRESH_FRAMES = 30;
constexpr float WALL_X = 20.0f;      // the stage's walls, where the goat turns
constexpr float WALL_WATCH = 3.0f;   // this close to a wall, creeps behind are ahead after the turn

/// The open dialog of type T: dialogs open at the root of the active scene.
template <class T>
T* FindDialog(const std::vector<GameObject*>& roots) {
  for (GameObject* root : roots)
    if (T* dialog = root->GetComponent<T>(); dialog != nullptr && root->ActiveSelf()) return dialog;
  return nullptr;
}

}  // namespace

void Autopilot::RefreshCast() {
  _enemies.clear();
  for (Enemy* enemy : Object::FindObjectsOfType<Enemy>()) _enemies.emplace_back(enemy);
  _portals.clear();
  for (EnemySpawner* portal : Object::FindObjectsOfType<EnemySpawner>()) _portals.emplace_back(portal);
}

bool Autopilot::AnswerDialogs() {
  // The screens between rounds, tapped the way a player taps them: a glance every few frames.
  if (--_dialogCheckIn > 0) return false;
  _dialogCheckIn = DIALOG_GLANCE_FRAMES;
  const Scene* scene = World::Current().Scenes().GetActiveScene();
  if (scene == nullptr) return false;
  const std::vector<GameObject*> roots = scene->GetRootGameObjects();
  bool answered = false;
  if (auto* tutorial = FindDialog<TutorialDialog>(roots)) tutorial->Button_Okay(), answered = true;
  if (auto* warning = FindDialog<OfflineWarningDialog>(roots)) warning->Exit(), answered = true;
  if (auto* best = FindDialog<HighScoreDialog>(roots)) best->CloseHighScorePanel(), answered = true;
  if (auto* over = FindDialog<GameOverDialog>(roots)) over->Button_TryAgain(), answered = true;
  if (answered) {
    Input::Current().Jump().Release();
    _holdLeft = 0;
    _seenGoat = false;
  }
  return answered;
}

void Autopilot::Look(double gameTime) {
  const double dt = _lastTime >= 0 ? gameTime - _lastTime : 0;
  _lastTime = gameTime;
  LevelManager* level = LevelManager::Instance();
  Character* goat = level != nullptr ? level->FirstPlayer() : nullptr;
  if (goat == nullptr || !goat->GetGameObject().ActiveInHierarchy() || !goat->ModelShown()) {
    _seenGoat = false;
    return;
  }
  const Vector3 at = goat->GetTransform().Position();
  const Vector2 now{at.x, at.y};
  if (_seenGoat && dt > 0) {
    _goatVelocity = {(now.x - _goat.x) / static_cast<float>(dt), (now.y - _goat.y) / static_cast<float>(dt)};
    if (std::abs(_goatVelocity.x) > 0.5f) _heading = _goatVelocity.x > 0 ? 1.0f : -1.0f;
  }
  _grounded = _seenGoat && std::abs(_goatVelocity.y) < 0.05f;
  _goat = now;
  _seenGoat = true;
  if (const auto* box = goat->GetGameObject().GetComponent<BoxCollider2D>()) _goatSize = box->Size();

  if (--_castRefreshIn <= 0) {
    _castRefreshIn = CAST_REFRESH_FRAMES;
    RefreshCast();
  }
  _positions.clear();
  _creeps.clear();
  for (const Ref<Enemy>& ref : _enemies) {
    const Enemy* enemy = ref.Get();
    if (enemy == nullptr) continue;
    const Character* body = enemy->Character();
    if (!enemy->GetGameObject().ActiveInHierarchy() || body == nullptr || !body->ModelShown() || enemy->IsDead()) continue;
    const Vector3 p = enemy->GetTransform().Position();
    Seen seen;
    seen.Position = {p.x, p.y};
    if (const auto* box = enemy->GetGameObject().GetComponent<BoxCollider2D>()) seen.Size = box->Size();
    seen.Flyer = enemy->EnemyType == EnemyType::Hotdog;
    // Movement since the last frame, matched to the nearest creep seen then.
    float best = 1.0f;
    for (const Vector2& last : _lastCreepPositions) {
      const float d = std::hypot(last.x - seen.Position.x, last.y - seen.Position.y);
      if (d < best && dt > 0) {
        best = d;
        seen.Velocity = {(seen.Position.x - last.x) / static_cast<float>(dt), (seen.Position.y - last.y) / static_cast<float>(dt)};
      }
    }
    _positions.push_back(seen.Position);
    _creeps.push_back(seen);
  }
  _lastCreepPositions.swap(_positions);
  // An open portal is where a creep is about to stand: the bot keeps clear of it like of a creep.
  for (const Ref<EnemySpawner>& ref : _portals) {
    const EnemySpawner* portal = ref.Get();
    if (portal == nullptr || !portal->GetGameObject().ActiveInHierarchy() || portal->EnemyEnabled()) continue;
    const Vector3 p = portal->GetTransform().Position();
    Seen seen;
    seen.Position = {p.x, p.y};
    seen.Size = {1.0f, 1.0f};
    _creeps.push_back(seen);
  }
}

float Autopilot::PathDistance(const Seen& c) const {
  // How far the goat runs before it meets the creep's x: straight ahead, or back from the wall
  // it is about to turn at.
  const float ahead = (c.Position.x - _goat.x) * _heading;
  if (ahead > 0) return ahead;
  const float toWall = (WALL_X - 0.5f * _goatSize.x) - _goat.x * _heading;
  if (toWall > WALL_WATCH) return -1;
  return toWall + (WALL_X - 0.5f * _goatSize.x) - c.Position.x * _heading;
}

bool Autopilot::ThreatAhead(float reach) const {
  const float goatSpeed = std::max(std::abs(_goatVelocity.x), 1.0f);
  for (const Seen& c : _creeps) {
    const float ahead = PathDistance(c);
    const float gap = ahead - 0.5f * (c.Size.x + _goatSize.x);
    if (ahead <= 0 || ahead > reach) continue;
    const float bottom = c.Position.y - 0.5f * c.Size.y;
    const float top = c.Position.y + 0.5f * c.Size.y;
    const float feet = _goat.y - 0.5f * _goatSize.y;
    if (bottom > _goat.y + LEVEL_TOLERANCE || top < feet) continue;  // not on the goat's level
    const float closing = goatSpeed - c.Velocity.x * _heading;
    if (closing <= 0) continue;
    if (gap / closing < JUMP_WHEN_CONTACT_IN) return true;
  }
  return false;
}

bool Autopilot::FallingIntoASide() const {
  if (_goatVelocity.y >= 0) return false;
  const float feet = _goat.y - 0.5f * _goatSize.y;
  for (const Seen& c : _creeps) {
    const float sideways = std::abs(c.Position.x - _goat.x) - 0.5f * (c.Size.x + _goatSize.x);
    const float top = c.Position.y + 0.5f * c.Size.y;
    const float bottom = c.Position.y - 0.5f * c.Size.y;
    // Its top is above the goat's feet and it overlaps the goat's height: a touch from the side.
    if (sideways < SIDE_HIT_DISTANCE && top > feet + 0.1f && bottom < _goat.y + 0.5f * _goatSize.y && sideways > -0.2f)
      return true;
  }
  return false;
}

bool Autopilot::FlyerOverhead() const {
  // A flyer that will cross the goat's path while a full jump is in the air.
  const float goatSpeed = std::max(std::abs(_goatVelocity.x), 1.0f);
  for (const Seen& c : _creeps) {
    if (!c.Flyer) continue;
    const float above = c.Position.y - _goat.y;
    if (above < 0.5f || above > FLYER_CLEARANCE) continue;
    if (std::abs(c.Position.x - _goat.x) < 2.5f) return true;  // right above, whichever way it goes
    const float ahead = PathDistance(c);
    const float closing = goatSpeed + std::abs(c.Velocity.x);
    if (ahead > 0 && ahead / closing < FULL_JUMP_AIRTIME) return true;
  }
  return false;
}

void Autopilot::Press(InputButton& jump, int holdFrames) {
  jump.Press();
  _holdLeft = holdFrames;
  _cooldown = COOLDOWN_FRAMES;
}

void Autopilot::Think(double gameTime) {
  if (AnswerDialogs()) return;
  Look(gameTime);
  InputButton& jump = Input::Current().Jump();
  if (_holdLeft > 0) {
    if (--_holdLeft == 0) jump.Release();
    return;
  }
  if (_cooldown > 0) {
    --_cooldown;
    return;
  }
  if (!_seenGoat) return;
  if (_grounded) {
    // Under a flyer only a short hop stays below it.
    if (ThreatAhead(LOOK_AHEAD)) Press(jump, FlyerOverhead() ? SHORT_HOP_FRAMES : FULL_HOLD_FRAMES);
  } else if (FallingIntoASide()) {
    Press(jump, AIR_TAP_FRAMES);
  }
}

}  // namespace hopscape
