/*
 * Turns calls on a handle into engine calls keyed by its id, so copies of a handle act on the same
 * tween. Without an engine, queries answer false or zero and setters change nothing but still
 * return the handle for chaining. The controls shared by tweens and sequences are templates
 * instantiated here for both handle types, and the setters for value tweens are plain members.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/Sequence.h"
#include "platform/tween/TweenEngine.h"

namespace hopscape {

// Handles reach the engine of the current world through TweenEngine::Find, which never builds
// one: asking about a tween must not create an engine.

template <class Self>
bool TweenControls<Self>::IsActive() const {
  const TweenEngine* engine = TweenEngine::Find();
  return engine && engine->IsActive(_id);
}

// For a child the engine climbs to the outermost sequence and reads the pause flag there, as a
// child cannot be paused itself.
template <class Self>
bool TweenControls<Self>::IsPlaying() const {
  const TweenEngine* engine = TweenEngine::Find();
  return engine && engine->IsPlaying(_id);
}

template <class Self>
bool TweenControls<Self>::HasStarted() const {
  const TweenEngine* engine = TweenEngine::Find();
  return engine && engine->HasStarted(_id);
}

template <class Self>
float TweenControls<Self>::Elapsed() const {
  const TweenEngine* engine = TweenEngine::Find();
  return engine ? engine->Elapsed(_id) : 0.0f;
}

template <class Self>
float TweenControls<Self>::Duration() const {
  const TweenEngine* engine = TweenEngine::Find();
  return engine ? engine->Duration(_id) : 0.0f;
}

template <class Self>
float TweenControls<Self>::Delay() const {
  const TweenEngine* engine = TweenEngine::Find();
  return engine ? engine->Delay(_id) : 0.0f;
}

template <class Self>
int TweenControls<Self>::Loops() const {
  const TweenEngine* engine = TweenEngine::Find();
  return engine ? engine->Loops(_id) : 0;
}

// A started tween keeps its place: 1.5 s into a timeline with a 1 s delay, a new delay of 2 s
// moves its time to 2.5 s, still 0.5 s played.
template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->SetDelay(_id, seconds);
  return Me();
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->SetLoops(_id, loops, type);
  return Me();
}

template <class Self>
Self& TweenControls<Self>::SetTimeBase(TimeBase base) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->SetTimeBase(_id, base);
  return Me();
}

template <class Self>
Self& TweenControls<Self>::SetTimescale(float scale) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->SetTimescale(_id, scale);
  return Me();
}

// Each event holds one callback, so a second call replaces the first and an empty function removes
// it.
template <class Self>
Self& TweenControls<Self>::OnStart(TweenCallback callback) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->SetCallback(_id, TweenEngine::Event::Start, std::move(callback));
  return Me();
}

template <class Self>
Self& TweenControls<Self>::OnUpdate(TweenCallback callback) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->SetCallback(_id, TweenEngine::Event::Update, std::move(callback));
  return Me();
}

template <class Self>
Self& TweenControls<Self>::OnComplete(TweenCallback callback) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->SetCallback(_id, TweenEngine::Event::Complete, std::move(callback));
  return Me();
}

template <class Self>
Self& TweenControls<Self>::OnKill(TweenCallback callback) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->SetCallback(_id, TweenEngine::Event::Kill, std::move(callback));
  return Me();
}

// With complete, an endless tween of 0.5 s loops that has played 1.2 s jumps to 1.5 s, the end of
// its third loop. Callbacks may run before this returns.
template <class Self>
void TweenControls<Self>::Kill(bool complete) const {
  if (TweenEngine* engine = TweenEngine::Find()) engine->Kill(_id, complete);
}

template <class Self>
void TweenControls<Self>::Pause() const {
  if (TweenEngine* engine = TweenEngine::Find()) engine->Pause(_id);
}

template <class Self>
void TweenControls<Self>::Play() const {
  if (TweenEngine* engine = TweenEngine::Find()) engine->Play(_id);
}

// The engine adds the delay: with a delay of 1 s, Goto(0.5) seeks to 1.5 s on the tween's
// timeline. Negative seconds count as 0.
template <class Self>
void TweenControls<Self>::Goto(float seconds) const {
  if (TweenEngine* engine = TweenEngine::Find()) engine->Goto(_id, seconds);
}

template <class Self>
void TweenControls<Self>::StartNow() const {
  if (TweenEngine* engine = TweenEngine::Find()) engine->StartNow(_id);
}

// Without an engine the task is already complete, so an awaiting caller is not left hanging.
template <class Self>
Task<void> TweenControls<Self>::AwaitCompletion() const {
  TweenEngine* engine = TweenEngine::Find();
  return engine ? engine->AwaitCompletion(_id) : CompletedTask();
}

// Must follow the member definitions above, since only members defined by this point are
// instantiated. The header declares both instantiations extern, so other files link to these.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

Tween& Tween::SetEase(Ease ease) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->SetEase(_id, ease);
  return *this;
}

Tween& Tween::SetEase(const EaseCurve& curve) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->SetEase(_id, curve);
  return *this;
}

// The engine rescales the time played: 1 s into a 2 s loop becomes 0.5 s when the duration is set
// to 1 s.
Tween& Tween::SetDuration(float seconds) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->SetDuration(_id, seconds);
  return *this;
}

// The end value is settled once, at the start, so calling this on a started tween moves its start
// value but does not recompute a relative end.
Tween& Tween::SetFrom(float value) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->SetFrom(_id, value);
  return *this;
}

Tween& Tween::SetFrom(Vector2 value) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->SetFrom(_id, value);
  return *this;
}

Tween& Tween::SetFrom(Vector3 value) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->SetFrom(_id, value);
  return *this;
}

Tween& Tween::SetFrom(Color value) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->SetFrom(_id, value);
  return *this;
}

// Read only when the tween starts: from 3 with an end value of 2 it runs to 5. Changing it later
// has no effect.
Tween& Tween::SetRelative(bool relative) {
  if (TweenEngine* engine = TweenEngine::Find()) engine->SetRelative(_id, relative);
  return *this;
}

}  // namespace hopscape
