/*
 * Polls every frame for a player collider over the pad and turns an allowed jump into a timed
 * press of the jumper's own jump. Update spends the skips and uses, StartJump presses, and the
 * HoldJump coroutine ends in StopJump, which lets go. The pads share one static pointer to the pad
 * whose press is running, so a new press can cancel the old pad's wait before it takes over.
 */
#include "pickups/MemeJump.h"

#include <string>

#include "platform/character/CharacterJump.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Waits.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"

namespace hopscape {

MemeJump* MemeJump::_currentMemeJump = nullptr;

void MemeJump::Awake() {
  _collider = GetComponent<Collider2D>();
  if (!_collider) Log::Warning("MemeJump " + Name() + ": no collider on the pad; it never jumps");
  _playerFilter = ContactFilter2D::ForLayers(LayerMask::Of(Layers::PLAYER), true);
  _results.reserve(8);
}

void MemeJump::Start() {
  _skipTimes = SkipTimes;
  _timesUsable = TimesUsable;
}

void MemeJump::OnDisable() {
  // Clears the shared pointer only when it is this pad's, so another pad's running press keeps its
  // claim.
  if (_currentMemeJump == this) _currentMemeJump = nullptr;
  _currentJumper = {};
}

void MemeJump::Update() {
  const Collider2D* pad = _collider.Get();
  if (pad == nullptr || Physics2D::Current().OverlapCollider(*pad, _playerFilter, _results) == 0) return;
  CharacterJump* jumper = _results.front()->GetGameObject().GetComponentInParent<CharacterJump>();
  const bool allowed = jumper != nullptr && jumper->EvaluateJumpConditions();
  const std::string& name = GetGameObject().Name();
  Log::Info("MemeJump: " + name + " jumpAllowed: " + (allowed ? "True" : "False"));
  if (!allowed) {
    Log::Info("Memejump: " + name + " jump not allowed - ignoring!");
    return;
  }
  if (_timesUsable <= 0) return;
  // Counts frames, not visits: with SkipTimes 2 and TimesUsable 1, two frames with an allowed jump
  // pass, the third presses, and later ones stop at the check above.
  if (_skipTimes > 0) {
    --_skipTimes;
    return;
  }
  --_timesUsable;
  _currentJumper = jumper;
  StartJump();
}

void MemeJump::StartJump() {
  CharacterJump* jumper = _currentJumper.Get();
  if (jumper == nullptr) return;
  // The old pad's wait has to end first, or its StopJump would cut this pad's press short on the
  // same jumper.
  if (_currentMemeJump != nullptr && _currentMemeJump != this) _currentMemeJump->CancelJump();
  _currentMemeJump = this;
  jumper->JumpStart();
  StopCoroutine(_hold);
  _hold = StartCoroutine([this] { return HoldJump(); });
}

Task<void> MemeJump::HoldJump() {
  // The pad may be destroyed during the wait, so the reference is checked before a member is
  // touched.
  const Ref<MemeJump> self = this;
  co_await WaitGameSeconds(PressTime);
  if (self) StopJump();
}

void MemeJump::StopJump() {
  if (CharacterJump* jumper = _currentJumper.Get()) jumper->JumpStop();
  _currentJumper = {};
  if (_currentMemeJump == this) _currentMemeJump = nullptr;
}

void MemeJump::CancelJump() {
  StopCoroutine(_hold);
  _currentJumper = {};
  if (_currentMemeJump == this) _currentMemeJump = nullptr;
}

}  // namespace hopscape
