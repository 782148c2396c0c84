/*
 * Moves XP from _xpToAdd to _currentXp frame by frame and redraws the bar from the level that XP
 * falls in. SetXp places the bar, IncreaseXpAsync queues XP and hands out a task, Update does the
 * filling, and Finish completes the task. Both levels are derived from _currentXp, so PlaceLevels
 * must run again when a threshold is crossed.
 */
#include "ui/XpProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "progression/LevelProgression.h"
#include "ui/SessionLevels.h"
#include "ui/SimpleProgressBar.h"

namespace hopscape {

void XpProgressBar::Start() {
  if (const AudioSource* sound = IncreaseSound.Get()) _defaultPitch = sound->Pitch();
}

void XpProgressBar::OnDestroy() {
  Tweens::KillTweensOf(GetTransform());
  // A caller still waiting hears that the filling will not finish here.
  if (_pending) _pending->TrySetResult(false);
  _pending.reset();
}

void XpProgressBar::RefreshLevels() { _levels = SessionLevels::Get(); }

void XpProgressBar::PlaceLevels() {
  if (!_levels) {
    _currentLevel.reset();
    _nextLevel.reset();
    return;
  }
  _currentLevel = _levels->GetLevelByXp(_currentXp);
  _nextLevel = _levels->GetLevel(_currentLevel->Level + 1);
}

void XpProgressBar::ShowProgress() {
  SimpleProgressBar* bar = ProgressBar.Get();
  if (!bar) return;
  bar->SetByPercentage(_currentLevel ? LevelProgression::GetProgress(_currentXp, *_currentLevel, _nextLevel) : 0.0f);
}

std::optional<LevelInstance> XpProgressBar::SetXp(std::int32_t xp) {
  _currentXp = xp;
  RefreshLevels();
  if (!_levels) Log::Warning("XpProgressBar: no level table to show " + std::to_string(xp) + " XP on");
  PlaceLevels();
  ShowProgress();
  return _currentLevel;
}

Task<bool> XpProgressBar::IncreaseXpAsync(std::int32_t xpToAdd) {
  // Adds to what is still waiting: 30 left and 20 more make 50. A negative amount counts as 0.
  _xpToAdd = std::max(0, _xpToAdd + std::max(0, xpToAdd));
  RefreshLevels();
  PlaceLevels();
  if (!_pending) _pending.emplace();
  // Taken before Finish can run, since Finish empties _pending.
  const Task<bool> done = _pending->GetTask();
  if (AudioSource* sound = IncreaseSound.Get(); sound && _xpToAdd > 0 && _nextLevel) {
    sound->SetLoop(true);
    if (!sound->IsPlaying()) sound->Play();
  }
  // Nothing to fill (no XP, the top level, no table): the wait ends now, the bar as it stands.
  if (_xpToAdd == 0 || !_nextLevel) {
    if (!_nextLevel && _currentLevel && _xpToAdd > 0) _currentXp += std::exchange(_xpToAdd, 0);
    ShowProgress();
    Finish();
  }
  return done;
}

void XpProgressBar::Update() {
  if (_xpToAdd <= 0 || !_pending || !_currentLevel || !_nextLevel) return;
  const double dt = Clock::Main().UnscaledDeltaTime();
  // One second covers a whole span: 1000 XP at 0.016 s gives a step of 16, while a span of 40
  // gives 0.64 and is raised to 1. The return above keeps _xpToAdd at 1 or more, so the clamp's
  // upper bound never falls below its lower.
  const std::int64_t span = static_cast<std::int64_t>(_nextLevel->XP) - _currentLevel->XP;
  // At least 1 XP a frame: a span too small for this frame time would otherwise never fill.
  const std::int64_t step = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(dt * static_cast<double>(span))), 1, _xpToAdd);
  _currentXp += static_cast<std::int32_t>(step);
  _xpToAdd -= static_cast<std::int32_t>(step);
  if (_currentXp >= _nextLevel->XP) {
    // A copy, since a listener that calls back into the bar may replace _nextLevel. Listeners run
    // before PlaceLevels, so CurrentLevel() still gives them the old level.
    const LevelInstance reached = *_nextLevel;
    _onLevelUp.Invoke(reached);
    Bump();
    PlaceLevels();
  }
  ShowProgress();
  if (AudioSource* sound = IncreaseSound.Get())
    sound->SetPitch(std::min(MaxPitch, sound->Pitch() + PitchRateOfChange * static_cast<float>(dt)));
  // The top level ends the filling too: there is no next threshold to fill towards.
  if (_xpToAdd == 0 || !_nextLevel) {
    _currentXp += std::exchange(_xpToAdd, 0);
    Finish();
  }
}

void XpProgressBar::Finish() {
  Log::Info("Finished increasing XP");
  if (AudioSource* sound = IncreaseSound.Get()) sound->SetLoop(false);  // plays out
  if (_pending) {
    // Moved out and cleared before completing, so a waiter that asks for more XP at once gets a
    // new wait, not the finished one.
    TaskCompletionSource<bool> pending = std::move(*_pending);
    _pending.reset();
    pending.TrySetResult(true);
  }
}

// Finish leaves the pitch where Update raised it, so the next filling goes on from there unless
// this is called first.
void XpProgressBar::ResetPitch() {
  if (AudioSource* sound = IncreaseSound.Get()) sound->SetPitch(_defaultPitch);
}

void XpProgressBar::Bump() {
  Transform& transform = GetTransform();
  Sequence::Create()
      .Append(Tweens::Scale(transform, 1.05f, 0.05f).SetEase(Ease::Linear))
      .Append(Tweens::Scale(transform, 1.0f, 0.1f).SetEase(Ease::Linear));
  Tweens::ShakeLocalPosition(transform, 0.15f, Vector3{15, 15, 0});
}

}  // namespace hopscape
