/*
 * Forwards the building calls of a sequence to the current world's engine under the handle's id,
 * so the timeline lives in the engine. Without an engine the append, insert, join and target calls
 * are dropped, but they still return the handle, so a chain carries on.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/TweenEngine.h"

namespace hopscape {

// Uses Current rather than Find, since a new sequence needs an engine to live in.
Sequence Sequence::Create() { return Sequence(TweenEngine::Current().StartSequence()); }

Sequence& Sequence::Append(Tween tween) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->Append(_id, tween.Id());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->AppendInterval(_id, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->AppendCallback(_id, std::move(callback));
  return *this;
}

// The engine goes by the order of calls, not by the end of the timeline: after an Insert at 2 s, a
// Join also lands at 2 s.
Sequence& Sequence::Join(Tween tween) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->Join(_id, tween.Id());
  return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->Insert(_id, seconds, tween.Id());
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, TweenCallback callback) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->InsertCallback(_id, seconds, std::move(callback));
  return *this;
}

Sequence& Sequence::SetTarget(Object& target) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->SetTarget(_id, target);
  return *this;
}

}  // namespace hopscape
