#pragma once
// Sequence: a tween whose timeline plays other tweens, intervals and callbacks at set times.
//
//   Sequence::Create()
//       .Append(Tweens::Scale(t, 1.1f, 0.1f))     // 0.0 .. 0.1
//       .Append(Tweens::Scale(t, 0.0f, 0.25f))    // 0.1 .. 0.35, starts from 1.1
//       .Join(Tweens::MaterialFloat(m, "_DissolveAmount", 1, 0.25f))  // with the previous one
//       .AppendCallback([this] { GiveBack(); });  // at 0.35
//
// Build a sequence in the frame you create it, before it starts, and append each tween as you
// create it: a tween joins a sequence only before it has started, and a sequence takes no new
// entries once it has started. Entries play at their times; each child captures its start value
// when its own turn comes, so a child following another of the same property starts where that
// one ended. Children belong to the sequence: the kind rule never stops them, their own delay and
// loops shape their part of the timeline, and they end when the sequence ends or is killed.
// Callbacks fire when the timeline passes their time going forward (once per loop). A sequence
// has no ease of its own; its loops and callbacks work as for any tween.

#include "platform/tween/Tween.h"

namespace hopscape {

class Object;

class Sequence : public TweenControls<Sequence> {
 public:
  /// An empty handle: inactive, every call does nothing.
  Sequence() = default;
  explicit Sequence(TweenId id) : TweenControls(id) {}

  /// A new empty sequence in the current world's tween engine.
  static Sequence Create();

  /// Adds `tween` at the end of the timeline.
  Sequence& Append(Tween tween);
  Sequence& Append(const Sequence& inner) { return Append(inner.AsTween()); }
  /// Adds `seconds` of nothing at the end of the timeline.
  Sequence& AppendInterval(float seconds);
  /// Calls `callback` when the timeline reaches its current end.
  Sequence& AppendCallback(TweenCallback callback);
  /// Adds `tween` at the time of the entry added last, so they run together.
  Sequence& Join(Tween tween);
  Sequence& Join(const Sequence& inner) { return Join(inner.AsTween()); }
  /// Adds `tween` at `seconds` from the start of the timeline.
  Sequence& Insert(float seconds, Tween tween);
  Sequence& Insert(float seconds, const Sequence& inner) { return Insert(seconds, inner.AsTween()); }
  /// Calls `callback` when the timeline reaches `seconds`.
  Sequence& InsertCallback(float seconds, TweenCallback callback);
  /// Makes the sequence a tween of `target`: killing the target's tweens kills it, and
  /// destroying the target ends it silently. A sequence has no target unless given one.
  Sequence& SetTarget(Object& target);

  /// The same tween seen as a plain Tween handle (to nest it, or to keep it with other tweens).
  Tween AsTween() const { return Tween(_id); }
};

static_assert(sizeof(Sequence) == 8);

}  // namespace hopscape
