#pragma once
// TweenEngine: the world's tweens. One per world (World::GetSystem<TweenEngine>(), built on the
// first tween); it runs every tween once per frame in the frame loop's Tweens phase.
//
// Storage: tweens live in one dense array in start order, updated by a single loop that switches
// on what each tween drives (no virtual call per tween); callbacks, completion tasks, names and
// path points sit apart, per slot, so the loop touches them only for the tweens that have them.
// Handles name a slot and its generation, never an address. Slots, records and per-target lists
// are reused, so once the engine has warmed up, starting, running and killing tweens allocates
// nothing (unless a callback captures more than 16 bytes, a path or curve is longer than any
// before it in its slot, or a completion task is asked for). Tweens of a target are chained in
// start order, so the kind rule and KillTweensOf look only at that target's tweens.
//
// Time: a tween started before the Tweens phase of a frame (or inside it, from a callback) starts
// at time 0 in that phase and advances from the next frame on; one started after the phase (in
// LateUpdate, or between frames) advances by the whole next frame. Game-time tweens advance by
// the clock's game delta (scaled, and at most a third of a second), real-time ones by the real
// delta.
//
// The engine also makes a root object named "(Tween Engine)" that survives scene changes, so
// that the engine shows up in the scenes like other engines' roots. Nothing depends on it: when it
// is destroyed the engine goes on and makes no new one.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenDef.h"

namespace hopscape {

class GameObject;

class TweenEngine final : public WorldSystem {
 public:
  /// Name of the engine's root object (the restart keeps an object of this name).
  static constexpr std::string_view ROOT_NAME = "(Tween Engine)";

  /// Hooks into the world's frame loop and makes the root object. Built by World::GetSystem.
  explicit TweenEngine(World& world);
  ~TweenEngine() override;
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  /// The current world's engine, built on first use. Raises std::logic_error without a world.
  static TweenEngine& Current();
  /// The current world's engine if it has one, else null (never builds one).
  static TweenEngine* Find();

  /// Starts a tween: stops the running tween of the same kind and channel on the target first.
  /// Returns the zero id (and logs a warning) when the def has no target.
  TweenId Start(const TweenDef& def);
  /// Starts an empty sequence (see Sequence).
  TweenId StartSequence();

  /// The Tweens phase: advances every playing tween. The frame loop calls it; benchmarks may too.
  void Update();

  // Operations on one tween; see TweenControls, Tween and Sequence, which forward here. Every
  // one does nothing on an id that is no longer active.
  bool IsActive(TweenId id) const;
  bool IsPlaying(TweenId id) const;
  bool HasStarted(TweenId id) const;
  float Elapsed(TweenId id) const;
  float Duration(TweenId id) const;
  float Delay(TweenId id) const;
  int Loops(TweenId id) const;
  void SetDelay(TweenId id, float seconds);
  void SetLoops(TweenId id, int loops, LoopType type);
  void SetTimeBase(TweenId id, TimeBase base);
  void SetTimescale(TweenId id, float scale);
  void SetEase(TweenId id, Ease ease);
  void SetEase(TweenId id, const EaseCurve& curve);
  void SetDuration(TweenId id, float seconds);
  void SetFrom(TweenId id, const TweenValue& value);
  void SetRelative(TweenId id, bool relative);
  enum class Event : std::uint8_t { Start, Update, Complete, Kill };
  void SetCallback(TweenId id, Event event, TweenCallback callback);
  void Kill(TweenId id, bool complete);
  void Pause(TweenId id);
  void Play(TweenId id);
  void Goto(TweenId id, float seconds);
  void StartNow(TweenId id);
  Task<void> AwaitCompletion(TweenId id);

  // Building sequences (see Sequence).
  void Append(TweenId sequence, TweenId tween);
  void Join(TweenId sequence, TweenId tween);
  void Insert(TweenId sequence, float seconds, TweenId tween);
  void AppendInterval(TweenId sequence, float seconds);
  void InsertCallback(TweenId sequence, float seconds, TweenCallback callback);
  /// Adds a callback at the sequence's current end.
  void AppendCallback(TweenId sequence, TweenCallback callback);
  void SetTarget(TweenId sequence, Object& target);

  /// Kills every tween of `target` (a sequence's children included), in start order; with
  /// `complete` each first jumps to its end and calls OnComplete. Tweens started by those
  /// callbacks live on.
  void KillTweensOf(const Object& target, bool complete = false);
  /// The same for the tweens of one kind only.
  void KillTweensOf(const Object& target, TweenKind kind, bool complete = false);
  /// True while any tween of `target` is active.
  bool IsTweening(const Object& target) const;
  /// Active tweens, sequences and their children included (tests, diagnostics).
  std::size_t ActiveCount() const;
  /// The root object, or null once it has been destroyed.
  GameObject* Root() const;

 private:
  struct Record;
  struct Slot;
  struct Cold;
  struct TargetList;
  struct Entry;
  class Busy;
  enum class SeekResult : std::uint8_t { Running, Ended, Gone };

  Record* Live(TweenId id);
  const Record* Live(TweenId id) const;
  TweenId IdOf(std::uint32_t slot) const;
  std::uint32_t AllocateSlot();
  void Link(std::uint32_t slot, ObjectId target);
  void Unlink(std::uint32_t slot, ObjectId target);
  template <class F>
  void ForEachOfTarget(ObjectId target, F&& f) const;
  void StopSameKind(const TweenDef& def);
  void KillCollected(std::size_t from, bool complete);
  void Compact();

  SeekResult Seek(TweenId id, double time);
  void Begin(Record& r);
  float Progress(const Record& r, double played) const;
  void Apply(Record& r, Object& target, double played);
  TweenValue Read(const Record& r, Object& target);
  void Write(Record& r, Object& target, const TweenValue& value);

  void WalkSequence(TweenId sequence, double from, double to);
  bool ForwardPass(TweenId sequence, double from, double to);
  bool BackwardPass(TweenId sequence, double from, double to);
  bool SetChildren(TweenId sequence, bool toEnd);
  bool SeekChild(TweenId child, double time);
  bool FireEntry(TweenId sequence, std::size_t entry);
  Record* EditableSequence(TweenId sequence, const char* what);
  void Place(TweenId sequence, TweenId tween, double start, const char* what);
  void AddCallback(TweenId sequence, double start, TweenCallback callback);

  bool Fire(TweenId id, Event event);
  void Finish(TweenId id);
  void Destroy(TweenId id, bool silent);
  void KillNow(TweenId id, bool complete);

  World& _world;
  int _hook = 0;
  Ref<GameObject> _root;
  std::vector<Record> _records;      // dense, in start order
  std::vector<Slot> _slots;          // handle index -> record
  std::vector<Cold> _cold;           // per slot: what the update loop rarely needs
  std::vector<std::uint32_t> _free;  // slots to reuse
  std::vector<TargetList> _byTarget;  // per object slot index: its tweens in start order
  std::vector<TweenId> _collected;   // scratch for kills, used as a stack by nested calls
  std::size_t _dead = 0;             // dead records not yet compacted away
  int _busy = 0;                     // > 0 while records must stay where they are
};

}  // namespace hopscape
