/*
 * Moves real and game time forward together, one frame per Advance.
 */
#include "platform/engine/Clock.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace hopscape {

void Clock::Advance(double realDelta) {
  // Negated so that NaN, which fails every comparison, is refused too, before any field changes.
  if (!(realDelta >= 0)) throw std::invalid_argument("Clock::Advance: negative or NaN step");
  _unscaledDeltaTime = realDelta;
  // Clamped before scaling: a 2 s stall at scale 0.5 adds 1/6 s of game time.
  _deltaTime = std::min(realDelta, MAX_GAME_DELTA) * _timeScale;
  _realTime += realDelta;
  _gameTime += _deltaTime;
  ++_frameCount;
}

void Clock::Reset() { *this = Clock(); }

void Clock::SetTimeScale(double scale) {
  if (!(scale >= 0) || std::isinf(scale)) throw std::invalid_argument("Clock::SetTimeScale: scale must be finite and not negative");
  _timeScale = scale;
}

}  // namespace hopscape
