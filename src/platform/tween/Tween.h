#pragma once
// Tween: a handle to one tween owned by the world's TweenEngine. A handle is a slot index and a
// generation (8 bytes, trivially copyable); once its tween completes or is killed every copy reads
// as inactive and every call on it does nothing, so holding a handle past its tween is safe.
//
// Timeline of a tween: it waits out its delay, then starts (captures its start value, unless one
// was given with SetFrom, and calls OnStart), then plays its loops, calling OnUpdate each frame it
// changes its target, and at the end writes its end value and calls OnComplete, then OnKill. A
// tween stopped early by Kill() calls only OnKill. A tween whose target is destroyed ends silently:
// none of its callbacks run (they might reach the dead target), but its completion task completes.
//
// Callbacks are std::function<void()>; one capturing at most 16 bytes of trivially copyable values
// (a `this`, a Ref, two pointers) is stored without allocating.
//
// All of it is main-thread only, like the rest of the engine.

#include <cstdint>
#include <functional>

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"
#include "platform/tasks/Scheduler.h"
#include "platform/tasks/Task.h"
#include "platform/tween/Ease.h"

namespace hopscape {

/// Names one tween of the engine: a slot and the generation it had when the tween started. The
/// zero id names nothing.
struct TweenId {
  std::uint32_t Index = 0;
  std::uint32_t Generation = 0;
  friend bool operator==(TweenId, TweenId) = default;
};

/// What a tween drives. Starting a tween on a target stops the running tween of the same kind on
/// that target (for material and getter/setter tweens: of the same property too).
enum class TweenKind : std::uint8_t {
  Position,       ///< world position of a transform
  LocalPosition,  ///< local position of a transform
  Scale,          ///< local scale of a transform
  Rotation,       ///< world rotation of a transform, by Euler angles
  LocalRotation,  ///< local rotation of a transform, by Euler angles
  Path,           ///< world position of a transform along a spline
  MaterialFloat,  ///< a named float of a material
  MaterialColor,  ///< a named colour of a material
  Float,          ///< a float through a getter and a setter
  Vector,         ///< a vector through a getter and a setter
  Color,          ///< a colour through a getter and a setter
  Shake,          ///< random offsets around a position
  Punch,          ///< a decaying swing of a scale away from its value and back
  Sequence,       ///< a timeline of other tweens (never stopped by the kind rule)
};

/// How a tween with more than one loop repeats: from its start again, or back and forth (each way
/// counts as one loop).
enum class LoopType : std::uint8_t { Restart, Yoyo };

/// Ease of a tween unless it sets one (shakes and punches use Linear).
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

using TweenCallback = std::function<void()>;

class Tween;
class Sequence;

/// What tweens and sequences share. Setters return the handle for chaining; they may be called at
/// any time while the tween is active (after it ended they do nothing).
template <class Self>
class TweenControls {
 public:
  TweenId Id() const { return _id; }

  /// True from the start call until the tween completes, is killed or loses its target.
  bool IsActive() const;
  /// Active and not paused (a sequence's child: while its sequence plays).
  bool IsPlaying() const;
  /// True once its delay is over and it has captured its start value.
  bool HasStarted() const;
  /// Seconds played since the delay ended, over all loops (0 before the start or when inactive).
  float Elapsed() const;
  /// Seconds of one loop (of a sequence: of its whole timeline once).
  float Duration() const;
  /// Seconds waited before the start.
  float Delay() const;
  /// Loop count; -1 for endless.
  int Loops() const;

  /// Seconds to wait before starting; nothing is read or written until they have passed.
  Self& SetDelay(float seconds);
  /// Plays `loops` times (-1: endlessly; 0 counts as 1).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Game time (the default: stops at time scale 0) or real time (unaffected by the time scale).
  Self& SetTimeBase(TimeBase base);
  /// Multiplies the time the tween advances by each frame (2 plays twice as fast; 0 holds it).
  Self& SetTimescale(float scale);
  /// Called once, when the delay is over and the start value has been captured.
  Self& OnStart(TweenCallback callback);
  /// Called every frame on which the tween wrote its target, after writing.
  Self& OnUpdate(TweenCallback callback);
  /// Called when the tween reaches its end (or is killed with complete = true).
  Self& OnComplete(TweenCallback callback);
  /// Called when the tween goes away for good, whether it completed or was killed.
  Self& OnKill(TweenCallback callback);

  /// Ends the tween now. With `complete` it first jumps to its end value (an endless tween: to
  /// the end of its current loop) and calls OnComplete. Callable from inside its own callbacks.
  void Kill(bool complete = false) const;
  /// Holds the tween where it is (a sequence's child follows its sequence instead).
  void Pause() const;
  void Play() const;
  /// Moves to `seconds` after the delay (starting the tween if it has not started) and writes the
  /// value for that moment; at or past the end the tween completes. Keeps it paused or playing.
  void Goto(float seconds) const;
  /// Ends the delay now: the tween starts at once; nothing happens when it has started already.
  void StartNow() const;
  /// A task completing when the tween completes or is killed (at once when it is inactive).
  /// Allocates the task on first request only.
  Task<void> AwaitCompletion() const;

 protected:
  TweenControls() = default;
  explicit TweenControls(TweenId id) : _id(id) {}
  Self& Me() { return static_cast<Self&>(*this); }

  TweenId _id;
};

/// A tween of a value (position, scale, colour, ...), made by the functions of Tweens.h.
class Tween : public TweenControls<Tween> {
 public:
  /// An empty handle: inactive, every call does nothing.
  Tween() = default;
  explicit Tween(TweenId id) : TweenControls(id) {}

  /// The named ease of the progress.
  Tween& SetEase(Ease ease);
  /// A designer's curve for the progress (copied into the engine).
  Tween& SetEase(const EaseCurve& curve);
  /// Seconds of one loop. Progress through the current loop is kept, so halving the duration of
  /// a running tween doubles its speed from here on without a jump.
  Tween& SetDuration(float seconds);
  /// The start value to use instead of the one the target has when the tween starts (still
  /// written no earlier than the start). Use the overload of the tween's value type.
  Tween& SetFrom(float value);
  Tween& SetFrom(Vector2 value);
  Tween& SetFrom(Vector3 value);
  Tween& SetFrom(Color value);
  /// Reads the end value as an offset from the start value.
  Tween& SetRelative(bool relative = true);
};

static_assert(sizeof(Tween) == 8);
static_assert(std::is_trivially_copyable_v<Tween>);

extern template class TweenControls<Tween>;
extern template class TweenControls<Sequence>;

}  // namespace hopscape
