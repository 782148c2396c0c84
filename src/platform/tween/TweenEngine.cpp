#include "platform/tween/TweenEngine.h"

// [SECTION] Storage       - records, slots, per-slot extras, per-target chains
// [SECTION] Engine        - construction, lookup, start, the frame's update, compaction
// [SECTION] Timeline      - seeking a tween to a moment: start, progress, values
// [SECTION] Sequences     - walking a sequence's timeline over its entries
// [SECTION] Ending        - completion, kills, callbacks
// [SECTION] Operations    - what the handles forward here
//
// Rule for everything below: a callback may start, kill or change any tween, so after calling
// one, no Record reference or pointer taken before it is used again; the tween is looked up anew
// by id. Records never move while `_busy` is non-zero (compaction waits), but the array may grow.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/Material.h"
#include "platform/tasks/TaskCompletionSource.h"
#include "platform/tween/Spline.h"

namespace hopscape {

// [SECTION] Storage

namespace {

constexpr std::uint32_t NONE = std::numeric_limits<std::uint32_t>::max();
// A frame that crosses more loops than this (a tiny duration, a long stall) skips the loops in
// between instead of replaying each one.
constexpr std::int64_t MAX_LOOPS_PER_SEEK = 64;
// Dead records allowed to wait between frames before the array is compacted outside an update.
constexpr std::size_t COMPACT_SLACK = 64;
// Seconds within which a moment counts as reaching a delay's or a tween's end: durations arrive
// as floats and frames as doubles, and 0.1f is not 0.1, so a 0.1 s tween must still end after
// one 0.1 s frame.
constexpr double TIME_SLACK = 1e-6;

enum Flag : std::uint32_t {
  Started = 1u << 0,
  Paused = 1u << 1,
  FromGiven = 1u << 2,
  Relative = 1u << 3,
  Dead = 1u << 4,
  Child = 1u << 5,
  CompletedInPass = 1u << 6,  // a child that reached its end in the current pass of its sequence
  Completing = 1u << 7,
  ZOnly = 1u << 8,
  FullTurns = 1u << 9,
  HasCurve = 1u << 10,
  PathFromCurrent = 1u << 11,
  HasOnStart = 1u << 12,
  HasOnUpdate = 1u << 13,
  HasOnComplete = 1u << 14,
};

// Process-wide, so that an id kept from an earlier world's engine never matches a slot of a later one.
std::uint32_t g_generation = 0;

std::uint32_t NextGeneration() {
  if (++g_generation == 0) ++g_generation;
  return g_generation;
}

const char* EventName(TweenEngine::Event event) {
  switch (event) {
    case TweenEngine::Event::Start: return "OnStart";
    case TweenEngine::Event::Update: return "OnUpdate";
    case TweenEngine::Event::Complete: return "OnComplete";
    case TweenEngine::Event::Kill: return "OnKill";
  }
  return "callback";
}

void Invoke(TweenCallback& callback, const char* what) {
  try {
    callback();
  } catch (const std::exception& e) {
    Log::Exception(e, std::string("Tween ") + what);
  } catch (...) {
    Log::Error(std::string("Tween ") + what + " failed with an unknown error");
  }
}

TweenValue Lerp(const TweenValue& a, const TweenValue& b, float t) {
  // std::lerp gives exactly a at 0 and exactly b at 1, and extrapolates for overshooting eases.
  TweenValue v;
  v.x = std::lerp(a.x, b.x, t);
  v.y = std::lerp(a.y, b.y, t);
  v.z = std::lerp(a.z, b.z, t);
  v.w = std::lerp(a.w, b.w, t);
  return v;
}

TweenValue Add(const TweenValue& a, const TweenValue& b) {
  TweenValue v;
  v.x = a.x + b.x;
  v.y = a.y + b.y;
  v.z = a.z + b.z;
  v.w = a.w + b.w;
  return v;
}

bool IsRotation(TweenProperty p) { return p == TweenProperty::EulerAngles || p == TweenProperty::LocalEulerAngles; }
bool IsTransform(TweenProperty p) { return p <= TweenProperty::LocalEulerAngles; }
bool IsMaterial(TweenProperty p) { return p == TweenProperty::MaterialFloat || p == TweenProperty::MaterialColor; }

// The shake's offset at step `step` of `steps`: a random point of the strength box, shrinking
// linearly to nothing at the last step. Drawn from the seed and the step alone, so that any
// moment of a shake can be sought without replaying it.
Vector3 ShakeOffset(std::uint32_t seed, int step, int steps, const Vector3& strength) {
  if (step <= 0 || step >= steps) return {};
  Pcg32 draw(seed, static_cast<std::uint64_t>(step));
  auto signedUnit = [&draw] { return static_cast<float>(draw.Next() >> 8) / 16777215.0f * 2 - 1; };
  const float decay = 1 - static_cast<float>(step) / static_cast<float>(steps);
  const float x = signedUnit();
  const float y = signedUnit();
  const float z = signedUnit();
  return Vector3{x * strength.x, y * strength.y, z * strength.z} * decay;
}

}  // namespace

struct TweenEngine::Record {
  Ref<Object> Target;
  double Time = 0;      // seconds on the tween's own timeline, delay included
  double Delay = 0;     // seconds
  double Duration = 0;  // seconds of one loop (a sequence: of its timeline)
  double InverseDuration = 0;  // 1 / Duration, or 0 for no duration
  float Speed = 1;
  std::int32_t Loops = 1;
  TweenValue From;
  TweenValue To;
  TweenSetter Setter = nullptr;
  std::uintptr_t Channel = 0;
  std::uint32_t Slot = 0;
  std::uint32_t Parent = NONE;  // slot of the sequence driving a child
  std::uint32_t CreatedFrame = 0;
  std::uint32_t Seed = 0;
  std::uint32_t Flags = 0;
  std::int32_t Vibrato = 1;
  TweenKind Kind = TweenKind::Float;
  TweenProperty Property = TweenProperty::Custom;
  TweenMotion Motion = TweenMotion::Lerp;
  Ease EaseKind = DEFAULT_EASE;
  LoopType Loop = LoopType::Restart;
  TimeBase Base = TimeBase::Game;
};

struct TweenEngine::Slot {
  std::uint32_t Generation = 0;  // 0 while free
  std::uint32_t Dense = NONE;
  std::uint32_t Prev = NONE;  // neighbours in the target's chain
  std::uint32_t Next = NONE;
};

struct TweenEngine::TargetList {
  std::uint32_t Head = NONE;
  std::uint32_t Tail = NONE;
};

struct TweenEngine::Entry {
  double Start = 0;  // seconds from the start of the sequence's timeline
  TweenId Child;     // the zero id for a callback
  TweenCallback Callback;
};

struct TweenEngine::Cold {
  TweenCallback OnStart;
  TweenCallback OnUpdate;
  TweenCallback OnComplete;
  TweenCallback OnKill;
  std::optional<TaskCompletionSource<void>> Completion;
  TweenGetter Getter = nullptr;
  std::string Property;         // material property name
  EaseCurve Curve;              // used while HasCurve is set; kept between tweens for its storage
  std::vector<Vector3> Points;  // path
  std::vector<Entry> Entries;   // sequence, by start time
  double LastStart = 0;         // sequence: start of the entry added last (Join)
};

// Holds records in place while callbacks may run; the outermost scope compacts when many died.
class TweenEngine::Busy {
 public:
  explicit Busy(TweenEngine& engine) : _engine(engine) { ++_engine._busy; }
  ~Busy() {
    if (--_engine._busy == 0 && _engine._dead > COMPACT_SLACK && _engine._dead * 2 > _engine._records.size())
      _engine.Compact();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  TweenEngine& _engine;
};

TweenEngine::Record* TweenEngine::Live(TweenId id) {
  if (id.Generation == 0 || id.Index >= _slots.size()) return nullptr;
  const Slot& s = _slots[id.Index];
  if (s.Generation != id.Generation) return nullptr;
  Record& r = _records[s.Dense];
  return (r.Flags & Dead) ? nullptr : &r;
}

const TweenEngine::Record* TweenEngine::Live(TweenId id) const { return const_cast<TweenEngine*>(this)->Live(id); }

TweenId TweenEngine::IdOf(std::uint32_t slot) const { return TweenId{slot, _slots[slot].Generation}; }

std::uint32_t TweenEngine::AllocateSlot() {
  std::uint32_t slot;
  if (!_free.empty()) {
    slot = _free.back();
    _free.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
    _cold.emplace_back();
  }
  Slot& s = _slots[slot];
  s.Generation = NextGeneration();
  s.Prev = s.Next = NONE;
  return slot;
}

void TweenEngine::Link(std::uint32_t slot, ObjectId target) {
  if (target == ObjectId{}) return;
  if (target.Index >= _byTarget.size()) _byTarget.resize(target.Index + 1);
  TargetList& list = _byTarget[target.Index];
  Slot& s = _slots[slot];
  s.Prev = list.Tail;
  s.Next = NONE;
  if (list.Tail != NONE)
    _slots[list.Tail].Next = slot;
  else
    list.Head = slot;
  list.Tail = slot;
}

void TweenEngine::Unlink(std::uint32_t slot, ObjectId target) {
  if (target == ObjectId{} || target.Index >= _byTarget.size()) return;
  TargetList& list = _byTarget[target.Index];
  Slot& s = _slots[slot];
  if (s.Prev != NONE)
    _slots[s.Prev].Next = s.Next;
  else
    list.Head = s.Next;
  if (s.Next != NONE)
    _slots[s.Next].Prev = s.Prev;
  else
    list.Tail = s.Prev;
  s.Prev = s.Next = NONE;
}

template <class F>
void TweenEngine::ForEachOfTarget(ObjectId target, F&& f) const {
  if (target == ObjectId{} || target.Index >= _byTarget.size()) return;
  // The chain is keyed by the object's slot index: skip tweens of an earlier object of that slot.
  for (std::uint32_t s = _byTarget[target.Index].Head; s != NONE; s = _slots[s].Next) {
    const Record& r = _records[_slots[s].Dense];
    if (!(r.Flags & Dead) && r.Target.Id() == target) f(s, r);
  }
}

// [SECTION] Engine

TweenEngine::TweenEngine(World& world) : _world(world) {
  _hook = world.Loop().AddHook(FramePhase::Tweens, [this] { Update(); });
  GameObject& root = GameObject::Create(std::string(ROOT_NAME));
  world.Scenes().MarkSurvivesSceneChanges(root);
  _root = &root;
}

TweenEngine::~TweenEngine() {
  _world.Loop().RemoveHook(_hook);
}

TweenEngine* TweenEngine::Find() {
  World* world = World::TryCurrent();
  return world ? world->Find<TweenEngine>() : nullptr;
}

TweenEngine& TweenEngine::Current() { return World::Current().GetSystem<TweenEngine>(); }

GameObject* TweenEngine::Root() const { return _root.Get(); }

std::size_t TweenEngine::ActiveCount() const { return _records.size() - _dead; }

TweenId TweenEngine::Start(const TweenDef& def) {
  if (!def.Target) {
    Log::Warning("TweenEngine: a tween needs a target");
    return {};
  }
  // Checked once here, so that the update may cast without looking.
  const bool fits = IsTransform(def.Property)  ? dynamic_cast<GameObject*>(def.Target) != nullptr
                    : IsMaterial(def.Property) ? dynamic_cast<Material*>(def.Target) != nullptr
                                               : def.Getter && def.Setter;
  if (!fits) {
    Log::Warning("TweenEngine: the target of a tween does not have the property it drives: " + def.Target->Name());
    return {};
  }
  if (def.Motion == TweenMotion::Path && def.Points.empty() && !def.PathFromCurrent) {
    Log::Warning("TweenEngine: a path tween needs points");
    return {};
  }
  Busy busy(*this);
  StopSameKind(def);

  const std::uint32_t slot = AllocateSlot();
  Record r;
  r.Target = def.Target;
  r.Duration = def.Duration > 0 ? def.Duration : 0.0;
  r.InverseDuration = r.Duration > 0 ? 1 / r.Duration : 0.0;
  r.To = def.To;
  r.Setter = def.Setter;
  r.Channel = def.Channel;
  r.Slot = slot;
  r.CreatedFrame = static_cast<std::uint32_t>(_world.GetClock().FrameCount());
  r.Vibrato = std::max(1, def.Vibrato);
  r.Kind = def.Kind;
  r.Property = def.Property;
  r.Motion = def.Motion;
  r.EaseKind = def.EaseType;
  if (def.ZOnly) r.Flags |= ZOnly;
  if (def.Rotate == RotateMode::FullTurns) r.Flags |= FullTurns;
  if (def.PathFromCurrent) r.Flags |= PathFromCurrent;

  Cold& cold = _cold[slot];
  cold.Getter = def.Getter;
  cold.Property.assign(def.MaterialProperty);
  if (def.Motion == TweenMotion::Path) {
    cold.Points.reserve(def.Points.size() + 1);  // room for the start position, taken later
    cold.Points.assign(def.Points.begin(), def.Points.end());
  }

  _slots[slot].Dense = static_cast<std::uint32_t>(_records.size());
  _records.push_back(r);
  Link(slot, def.Target->Id());
  return IdOf(slot);
}

TweenId TweenEngine::StartSequence() {
  const std::uint32_t slot = AllocateSlot();
  Record r;
  r.Kind = TweenKind::Sequence;
  r.Slot = slot;
  r.CreatedFrame = static_cast<std::uint32_t>(_world.GetClock().FrameCount());
  _cold[slot].LastStart = 0;
  _slots[slot].Dense = static_cast<std::uint32_t>(_records.size());
  _records.push_back(r);
  return IdOf(slot);
}

void TweenEngine::StopSameKind(const TweenDef& def) {
  const std::size_t from = _collected.size();
  ForEachOfTarget(def.Target->Id(), [&](std::uint32_t slot, const Record& r) {
    if ((r.Flags & Child) || r.Kind != def.Kind || r.Channel != def.Channel) return;
    if (IsMaterial(r.Property) && _cold[slot].Property != def.MaterialProperty) return;
    _collected.push_back(IdOf(slot));
  });
  KillCollected(from, false);
}

void TweenEngine::KillCollected(std::size_t from, bool complete) {
  // Nested calls (from callbacks) push above `end` and pop back before returning here.
  const std::size_t end = _collected.size();
  for (std::size_t i = from; i < end; ++i) KillNow(_collected[i], complete);
  _collected.resize(from);
}

void TweenEngine::Update() {
  const Clock& clock = _world.GetClock();
  const double gameDelta = clock.DeltaTime();
  const double realDelta = clock.UnscaledDeltaTime();
  const auto frame = static_cast<std::uint32_t>(clock.FrameCount());
  ++_busy;
  // By index and up to the current size: tweens started by callbacks run in this pass too.
  for (std::size_t i = 0; i < _records.size(); ++i) {
    const Record& r = _records[i];
    if (r.Flags & (Dead | Child)) continue;
    const TweenId id{r.Slot, _slots[r.Slot].Generation};
    if (r.Flags & Paused) {
      if (r.Target.Id() != ObjectId{} && !r.Target.Alive()) Destroy(id, true);
      continue;
    }
    const double delta = r.CreatedFrame == frame ? 0.0 : (r.Base == TimeBase::Real ? realDelta : gameDelta) * r.Speed;
    if (Seek(id, r.Time + delta) == SeekResult::Ended) Finish(id);
  }
  if (--_busy == 0 && _dead > 0) Compact();
}

void TweenEngine::Compact() {
  std::size_t out = 0;
  for (std::size_t i = 0; i < _records.size(); ++i) {
    if (_records[i].Flags & Dead) continue;
    if (out != i) _records[out] = _records[i];
    _slots[_records[out].Slot].Dense = static_cast<std::uint32_t>(out);
    ++out;
  }
  _records.erase(_records.begin() + static_cast<std::ptrdiff_t>(out), _records.end());
  _dead = 0;
}

// [SECTION] Timeline

namespace {

double TotalOf(double duration, std::int32_t loops) {
  return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
}

// Seconds a child takes of its sequence's timeline (children never loop endlessly).
double LengthOf(double delay, double duration, std::int32_t loops) { return delay + duration * std::max(loops, 1); }

// Which loop `played` seconds fall in, and how far into it. A moment exactly on a boundary
// belongs to the loop it ends, so that the last frame shows the end and not the next start.
struct LoopPoint {
  std::int64_t Loop;
  double Into;
};

LoopPoint Split(double played, double duration, std::int32_t loops) {
  if (played <= 0) return {0, played};
  if (loops > 0 && played >= duration * loops) return {loops - 1, duration};
  auto k = static_cast<std::int64_t>(std::ceil(played / duration)) - 1;
  k = std::max<std::int64_t>(k, 0);
  if (loops > 0) k = std::min<std::int64_t>(k, loops - 1);
  return {k, std::clamp(played - static_cast<double>(k) * duration, 0.0, duration)};
}

}  // namespace

TweenEngine::SeekResult TweenEngine::Seek(TweenId id, double time) {
  Record* r = Live(id);
  if (!r) return SeekResult::Gone;
  Object* target = r->Target.Get();
  if (!target && r->Target.Id() != ObjectId{}) {
    Destroy(id, true);
    return SeekResult::Gone;
  }
  const bool wasStarted = r->Flags & Started;
  const double previous = r->Time - r->Delay;
  r->Time = time;
  if (!wasStarted) {
    if (time < r->Delay - TIME_SLACK) return SeekResult::Running;
    Begin(*r);
    if (r->Flags & HasOnStart) {
      if (!Fire(id, Event::Start)) return SeekResult::Gone;
      r = Live(id);
      target = r->Target.Get();  // OnStart may have destroyed it
    }
  }
  const double total = TotalOf(r->Duration, r->Loops);
  // Re-read: OnStart may have moved the tween.
  double played = std::clamp(r->Time - r->Delay, 0.0, total);
  if (played >= total - TIME_SLACK) played = total;
  if (r->Kind == TweenKind::Sequence) {
    WalkSequence(id, wasStarted ? std::clamp(previous, 0.0, total) : -1.0, played);
    if (!Live(id)) return SeekResult::Gone;
  } else {
    if (!target) {
      Destroy(id, true);
      return SeekResult::Gone;
    }
    Apply(*r, *target, played);
  }
  r = Live(id);
  if (!r) return SeekResult::Gone;
  if ((r->Flags & HasOnUpdate) && !Fire(id, Event::Update)) return SeekResult::Gone;
  return played >= total ? SeekResult::Ended : SeekResult::Running;
}

void TweenEngine::Begin(Record& r) {
  r.Flags |= Started;
  if (r.Kind == TweenKind::Sequence) return;
  Object& target = *r.Target.Get();
  if (r.Motion == TweenMotion::Shake)
    r.Seed = static_cast<std::uint32_t>(EngineRandom::Range(0, std::numeric_limits<int>::max()));
  if (!(r.Flags & FromGiven)) r.From = Read(r, target);
  if (r.Motion == TweenMotion::Lerp) {
    if (r.Flags & Relative) r.To = Add(r.From, r.To);
    if (IsRotation(r.Property)) {
      if (r.Flags & ZOnly) {
        r.To.x = r.From.x;
        r.To.y = r.From.y;
      }
      // An offset given on purpose is a turn to make, however large.
      if (!(r.Flags & (FullTurns | Relative))) {
        r.To.x = r.From.x + std::remainder(r.To.x - r.From.x, 360.0f);
        r.To.y = r.From.y + std::remainder(r.To.y - r.From.y, 360.0f);
        r.To.z = r.From.z + std::remainder(r.To.z - r.From.z, 360.0f);
      }
    }
  } else if (r.Motion == TweenMotion::Path && (r.Flags & PathFromCurrent)) {
    auto& points = _cold[r.Slot].Points;
    points.insert(points.begin(), r.From.AsVector3());
  }
}

float TweenEngine::Progress(const Record& r, double played) const {
  if (r.Duration <= 0) {
    // Over at once: an even number of back-and-forth loops ends where it began.
    const bool back = r.Loop == LoopType::Yoyo && r.Loops > 0 && r.Loops % 2 == 0;
    return back ? 0.0f : 1.0f;
  }
  // Split as in Split(), in loop units: this runs for every tween every frame, and a multiply
  // by the kept inverse costs far less than the divisions and the rounding call.
  std::int64_t loop;
  double f;
  if (r.Loops > 0 && played >= r.Duration * r.Loops) {
    loop = r.Loops - 1;
    f = 1;  // exactly, so the end value is exact
  } else {
    const double inLoops = played * r.InverseDuration;
    loop = static_cast<std::int64_t>(inLoops);
    if (loop > 0 && static_cast<double>(loop) == inLoops) --loop;  // a boundary ends its loop
    f = inLoops - static_cast<double>(loop);
  }
  float progress = static_cast<float>(std::clamp(f, 0.0, 1.0));
  if (r.Loop == LoopType::Yoyo && (loop & 1)) progress = 1 - progress;
  return progress;
}

void TweenEngine::Apply(Record& r, Object& target, double played) {
  const float progress = Progress(r, played);
  const float eased = (r.Flags & HasCurve) ? _cold[r.Slot].Curve.Evaluate(progress) : EaseAt(r.EaseKind, progress);
  TweenValue value;
  switch (r.Motion) {
    case TweenMotion::Lerp: value = Lerp(r.From, r.To, eased); break;
    case TweenMotion::Path: value = CatmullRom(_cold[r.Slot].Points, eased); break;
    case TweenMotion::Shake: {
      if (eased >= 1) {
        value = r.From;  // exactly back where it started
        break;
      }
      const float x = std::max(eased, 0.0f) * static_cast<float>(r.Vibrato);
      const int step = std::min(static_cast<int>(x), r.Vibrato - 1);
      const Vector3 strength = r.To.AsVector3();
      const Vector3 a = ShakeOffset(r.Seed, step, r.Vibrato, strength);
      const Vector3 b = ShakeOffset(r.Seed, step + 1, r.Vibrato, strength);
      const float s = x - static_cast<float>(step);
      value = r.From.AsVector3() + a + (b - a) * s;
      break;
    }
    case TweenMotion::Punch: {
      const float swing = std::sin(eased * static_cast<float>(r.Vibrato) * std::numbers::pi_v<float>) * (1 - eased);
      value = r.From.AsVector3() + r.To.AsVector3() * swing;
      break;
    }
  }
  Write(r, target, value);
}

TweenValue TweenEngine::Read(const Record& r, Object& target) {
  switch (r.Property) {
    case TweenProperty::Position: return static_cast<GameObject&>(target).GetTransform().Position();
    case TweenProperty::LocalPosition: return static_cast<GameObject&>(target).GetTransform().LocalPosition();
    case TweenProperty::LocalScale: return static_cast<GameObject&>(target).GetTransform().LocalScale();
    case TweenProperty::EulerAngles: return static_cast<GameObject&>(target).GetTransform().EulerAngles();
    case TweenProperty::LocalEulerAngles: return static_cast<GameObject&>(target).GetTransform().LocalEulerAngles();
    case TweenProperty::MaterialFloat: return static_cast<Material&>(target).GetFloat(_cold[r.Slot].Property);
    case TweenProperty::MaterialColor: return static_cast<Material&>(target).GetColor(_cold[r.Slot].Property);
    case TweenProperty::Custom: return _cold[r.Slot].Getter(target);
  }
  return {};
}

void TweenEngine::Write(Record& r, Object& target, const TweenValue& value) {
  switch (r.Property) {
    case TweenProperty::Position: static_cast<GameObject&>(target).GetTransform().SetPosition(value.AsVector3()); return;
    case TweenProperty::LocalPosition: static_cast<GameObject&>(target).GetTransform().SetLocalPosition(value.AsVector3()); return;
    case TweenProperty::LocalScale: static_cast<GameObject&>(target).GetTransform().SetLocalScale(value.AsVector3()); return;
    case TweenProperty::EulerAngles: static_cast<GameObject&>(target).GetTransform().SetEulerAngles(value.AsVector3()); return;
    case TweenProperty::LocalEulerAngles: static_cast<GameObject&>(target).GetTransform().SetLocalEulerAngles(value.AsVector3()); return;
    case TweenProperty::MaterialFloat: static_cast<Material&>(target).SetFloat(_cold[r.Slot].Property, value.x); return;
    case TweenProperty::MaterialColor: static_cast<Material&>(target).SetColor(_cold[r.Slot].Property, value.AsColor()); return;
    case TweenProperty::Custom: r.Setter(target, value); return;
  }
}

// [SECTION] Sequences
//
// A sequence's timeline is walked loop by loop. Within one loop a pass runs forward (callbacks
// whose time it crosses fire; children are sought to their local time) or, on the way back of a
// yoyo loop, backward (children only). A restart loop first puts its started children back to
// their start values, latest first, so that the earliest child of a property wins.

void TweenEngine::WalkSequence(TweenId id, double from, double to) {
  const Record& r = *Live(id);
  const double d = r.Duration;
  const std::int32_t loops = r.Loops;
  const bool yoyo = r.Loop == LoopType::Yoyo;
  if (d <= 0) {
    if (from < 0) ForwardPass(id, -1, 0);
    return;
  }
  auto reversed = [yoyo](std::int64_t k) { return yoyo && (k & 1); };
  LoopPoint a = Split(from, d, loops);
  const LoopPoint b = Split(to, d, loops);
  if (to >= from) {
    if (b.Loop - a.Loop > MAX_LOOPS_PER_SEEK) a = {b.Loop - 1, d};
    for (std::int64_t k = a.Loop; k <= b.Loop; ++k) {
      const bool entering = k != a.Loop;
      const double start = entering ? -1.0 : a.Into;
      const double end = k == b.Loop ? b.Into : d;
      if (entering && !yoyo && !SetChildren(id, /*toEnd=*/false)) return;
      const bool alive = reversed(k) ? BackwardPass(id, d - std::max(start, 0.0), d - end) : ForwardPass(id, start, end);
      if (!alive) return;
    }
  } else {
    if (a.Loop - b.Loop > MAX_LOOPS_PER_SEEK) a = {b.Loop + 1, 0};
    for (std::int64_t k = a.Loop; k >= b.Loop; --k) {
      const bool entering = k != a.Loop;
      const double start = entering ? d : a.Into;
      const double end = k == b.Loop ? b.Into : 0;
      if (entering && !yoyo && !SetChildren(id, /*toEnd=*/true)) return;
      const bool alive = reversed(k) ? ForwardPass(id, d - start, d - end) : BackwardPass(id, start, end);
      if (!alive) return;
    }
  }
}

bool TweenEngine::ForwardPass(TweenId sequence, double from, double to) {
  for (std::size_t i = 0;; ++i) {
    if (!Live(sequence)) return false;
    const auto& entries = _cold[sequence.Index].Entries;
    if (i >= entries.size()) return true;
    const Entry& e = entries[i];
    if (e.Start > to + TIME_SLACK) return true;
    if (e.Child.Generation == 0) {
      if (from < e.Start && !FireEntry(sequence, i)) return false;
      continue;
    }
    const TweenId child = e.Child;
    const double start = e.Start;
    const Record* c = Live(child);
    if (!c) continue;
    const double end = start + LengthOf(c->Delay, c->Duration, c->Loops);
    if (from >= 0 && end <= from) continue;  // done earlier in this pass
    // Compared with the same sum the sequence's length was built from, so the last child ends exactly.
    SeekChild(child, to >= end - TIME_SLACK ? end - start : std::max(0.0, to - start));
  }
}

bool TweenEngine::BackwardPass(TweenId sequence, double from, double to) {
  for (std::size_t i = _cold[sequence.Index].Entries.size(); i-- > 0;) {
    if (!Live(sequence)) return false;
    const Entry& e = _cold[sequence.Index].Entries[i];
    if (e.Child.Generation == 0 || e.Start > from) continue;
    const TweenId child = e.Child;
    const double start = e.Start;
    const Record* c = Live(child);
    if (!c) continue;
    const double length = LengthOf(c->Delay, c->Duration, c->Loops);
    if (start + length <= to) continue;  // stays at its end
    SeekChild(child, std::clamp(to - start, 0.0, length));
  }
  return Live(sequence) != nullptr;
}

bool TweenEngine::SetChildren(TweenId sequence, bool toEnd) {
  const std::size_t count = _cold[sequence.Index].Entries.size();
  for (std::size_t n = 0; n < count; ++n) {
    if (!Live(sequence)) return false;
    const std::size_t i = toEnd ? n : count - 1 - n;
    const TweenId child = _cold[sequence.Index].Entries[i].Child;
    const Record* c = Live(child);
    if (!c) continue;
    if (toEnd) {
      SeekChild(child, LengthOf(c->Delay, c->Duration, c->Loops));
    } else if (c->Flags & Started) {
      SeekChild(child, 0);
    }
  }
  return Live(sequence) != nullptr;
}

bool TweenEngine::SeekChild(TweenId child, double time) {
  const SeekResult result = Seek(child, time);
  Record* c = Live(child);
  if (!c) return false;
  if (result != SeekResult::Ended) {
    c->Flags &= ~CompletedInPass;
    return true;
  }
  if (c->Flags & CompletedInPass) return true;
  c->Flags |= CompletedInPass;
  return !(c->Flags & HasOnComplete) || Fire(child, Event::Complete);
}

bool TweenEngine::FireEntry(TweenId sequence, std::size_t entry) {
  TweenCallback& stored = _cold[sequence.Index].Entries[entry].Callback;
  if (!stored) return true;
  // Called from a local: the callback may grow the engine's arrays or end the sequence.
  TweenCallback callback = std::move(stored);
  stored = nullptr;
  Invoke(callback, "sequence callback");
  if (!Live(sequence)) return false;
  TweenCallback& again = _cold[sequence.Index].Entries[entry].Callback;
  if (!again) again = std::move(callback);
  return true;
}

// [SECTION] Ending

namespace {
template <class Cold>
TweenCallback& CallbackOf(Cold& cold, TweenEngine::Event event) {
  switch (event) {
    case TweenEngine::Event::Start: return cold.OnStart;
    case TweenEngine::Event::Update: return cold.OnUpdate;
    case TweenEngine::Event::Complete: return cold.OnComplete;
    case TweenEngine::Event::Kill: break;
  }
  return cold.OnKill;
}
}  // namespace

bool TweenEngine::Fire(TweenId id, Event event) {
  TweenCallback& stored = CallbackOf(_cold[id.Index], event);
  if (!stored) return Live(id) != nullptr;
  // Called from a local: the callback may kill its tween (clearing the stored one), replace
  // itself, or start tweens that grow the arrays.
  TweenCallback callback = std::move(stored);
  stored = nullptr;
  Invoke(callback, EventName(event));
  if (!Live(id)) return false;
  TweenCallback& again = CallbackOf(_cold[id.Index], event);
  if (!again) again = std::move(callback);
  return true;
}

void TweenEngine::Finish(TweenId id) {
  Record* r = Live(id);
  if (!r) return;
  r->Flags |= Completing;
  if ((r->Flags & HasOnComplete) && !Fire(id, Event::Complete)) return;
  Destroy(id, false);
}

void TweenEngine::Destroy(TweenId id, bool silent) {
  Record* r = Live(id);
  if (!r) return;
  r->Flags |= Dead;
  ++_dead;
  Unlink(id.Index, r->Target.Id());
  if (r->Kind == TweenKind::Sequence)
    for (std::size_t i = 0; i < _cold[id.Index].Entries.size(); ++i) {
      const TweenId child = _cold[id.Index].Entries[i].Child;
      if (child.Generation != 0) Destroy(child, silent);
    }
  Cold& cold = _cold[id.Index];
  TweenCallback onKill;
  if (!silent) onKill = std::move(cold.OnKill);
  std::optional<TaskCompletionSource<void>> completion = std::move(cold.Completion);
  cold.Completion.reset();
  cold.OnStart = nullptr;
  cold.OnUpdate = nullptr;
  cold.OnComplete = nullptr;
  cold.OnKill = nullptr;
  cold.Getter = nullptr;
  cold.Property.clear();
  cold.Points.clear();
  cold.Entries.clear();
  _slots[id.Index].Generation = 0;
  _free.push_back(id.Index);
  if (onKill) Invoke(onKill, EventName(Event::Kill));
  if (completion) completion->TrySetResult();
}

void TweenEngine::KillNow(TweenId id, bool complete) {
  Record* r = Live(id);
  if (!r) return;
  if (!complete || (r->Flags & Completing)) {
    Destroy(id, false);
    return;
  }
  double end;
  if (r->Loops >= 0) {
    end = r->Delay + r->Duration * r->Loops;
  } else {
    // Endless: the end of the loop it is in.
    const double played = std::max(0.0, r->Time - r->Delay);
    const double loopsDone = r->Duration > 0 ? std::max(1.0, std::ceil(played / r->Duration)) : 1.0;
    end = r->Delay + loopsDone * r->Duration;
  }
  const bool child = r->Flags & Child;
  if (Seek(id, end) == SeekResult::Gone) return;
  r = Live(id);
  if (!r) return;
  if (child && (r->Flags & CompletedInPass)) {
    Destroy(id, false);
    return;
  }
  Finish(id);
}

// [SECTION] Operations

bool TweenEngine::IsActive(TweenId id) const { return Live(id) != nullptr; }

bool TweenEngine::IsPlaying(TweenId id) const {
  const Record* r = Live(id);
  if (!r) return false;
  // A child plays while the sequence above it plays; its sequence outlives it.
  while (r->Flags & Child) r = &_records[_slots[r->Parent].Dense];
  return !(r->Flags & Paused);
}

bool TweenEngine::HasStarted(TweenId id) const {
  const Record* r = Live(id);
  return r && (r->Flags & Started);
}

float TweenEngine::Elapsed(TweenId id) const {
  const Record* r = Live(id);
  if (!r || !(r->Flags & Started)) return 0;
  return static_cast<float>(std::clamp(r->Time - r->Delay, 0.0, TotalOf(r->Duration, r->Loops)));
}

float TweenEngine::Duration(TweenId id) const {
  const Record* r = Live(id);
  return r ? static_cast<float>(r->Duration) : 0.0f;
}

float TweenEngine::Delay(TweenId id) const {
  const Record* r = Live(id);
  return r ? static_cast<float>(r->Delay) : 0.0f;
}

int TweenEngine::Loops(TweenId id) const {
  const Record* r = Live(id);
  return r ? r->Loops : 0;
}

void TweenEngine::SetDelay(TweenId id, float seconds) {
  Record* r = Live(id);
  if (!r) return;
  const double delay = seconds > 0 ? seconds : 0.0;
  // A started tween keeps its place in its loops.
  if (r->Flags & Started) r->Time += delay - r->Delay;
  r->Delay = delay;
}

void TweenEngine::SetLoops(TweenId id, int loops, LoopType type) {
  Record* r = Live(id);
  if (!r) return;
  if (loops == 0) loops = 1;
  if (loops < 0) loops = -1;
  if (loops < 0 && (r->Flags & Child)) {
    Log::Warning("Tween::SetLoops: a tween inside a sequence cannot loop endlessly; it plays once");
    loops = 1;
  }
  r->Loops = loops;
  r->Loop = type;
}

void TweenEngine::SetTimeBase(TweenId id, TimeBase base) {
  if (Record* r = Live(id)) r->Base = base;
}

void TweenEngine::SetTimescale(TweenId id, float scale) {
  if (Record* r = Live(id)) r->Speed = scale > 0 ? scale : 0.0f;
}

void TweenEngine::SetEase(TweenId id, Ease ease) {
  if (Record* r = Live(id)) {
    r->EaseKind = ease;
    r->Flags &= ~HasCurve;
  }
}

void TweenEngine::SetEase(TweenId id, const EaseCurve& curve) {
  if (Record* r = Live(id)) {
    _cold[id.Index].Curve = curve;  // copy-assigning reuses the slot's storage
    r->Flags |= HasCurve;
  }
}

void TweenEngine::SetDuration(TweenId id, float seconds) {
  Record* r = Live(id);
  if (!r) return;
  if (r->Kind == TweenKind::Sequence) {
    Log::Warning("Sequence: its duration follows its entries; use SetTimescale to play it faster");
    return;
  }
  const double duration = seconds > 0 ? seconds : 0.0;
  if ((r->Flags & Started) && r->Duration > 0) {
    const double played = std::max(0.0, r->Time - r->Delay);
    r->Time = r->Delay + played * (duration / r->Duration);
  }
  r->Duration = duration;
  r->InverseDuration = duration > 0 ? 1 / duration : 0.0;
}

void TweenEngine::SetFrom(TweenId id, const TweenValue& value) {
  if (Record* r = Live(id)) {
    r->From = value;
    r->Flags |= FromGiven;
  }
}

void TweenEngine::SetRelative(TweenId id, bool relative) {
  if (Record* r = Live(id)) {
    if (relative)
      r->Flags |= Relative;
    else
      r->Flags &= ~Relative;
  }
}

void TweenEngine::SetCallback(TweenId id, Event event, TweenCallback callback) {
  Record* r = Live(id);
  if (!r) return;
  Cold& cold = _cold[id.Index];
  auto store = [&](TweenCallback& into, std::uint32_t flag) {
    into = std::move(callback);
    r->Flags = into ? (r->Flags | flag) : (r->Flags & ~flag);
  };
  switch (event) {
    case Event::Start: store(cold.OnStart, HasOnStart); return;
    case Event::Update: store(cold.OnUpdate, HasOnUpdate); return;
    case Event::Complete: store(cold.OnComplete, HasOnComplete); return;
    case Event::Kill: cold.OnKill = std::move(callback); return;
  }
}

void TweenEngine::Kill(TweenId id, bool complete) {
  Busy busy(*this);
  KillNow(id, complete);
}

void TweenEngine::Pause(TweenId id) {
  Record* r = Live(id);
  if (!r) return;
  if (r->Flags & Child) {
    Log::Warning("Tween::Pause: a tween inside a sequence follows its sequence");
    return;
  }
  r->Flags |= Paused;
}

void TweenEngine::Play(TweenId id) {
  if (Record* r = Live(id)) r->Flags &= ~Paused;
}

void TweenEngine::Goto(TweenId id, float seconds) {
  Busy busy(*this);
  const Record* r = Live(id);
  if (!r) return;
  if (r->Flags & Child) {
    Log::Warning("Tween::Goto: a tween inside a sequence follows its sequence");
    return;
  }
  if (Seek(id, r->Delay + std::max(0.0, static_cast<double>(seconds))) == SeekResult::Ended) Finish(id);
}

void TweenEngine::StartNow(TweenId id) {
  const Record* r = Live(id);
  if (!r || (r->Flags & Started)) return;
  Goto(id, 0);
}

Task<void> TweenEngine::AwaitCompletion(TweenId id) {
  if (!Live(id)) return CompletedTask();
  auto& completion = _cold[id.Index].Completion;
  if (!completion) completion.emplace();
  return completion->GetTask();
}

TweenEngine::Record* TweenEngine::EditableSequence(TweenId sequence, const char* what) {
  Record* s = Live(sequence);
  if (!s || s->Kind != TweenKind::Sequence) {
    Log::Warning(std::string("Sequence::") + what + ": not an active sequence");
    return nullptr;
  }
  if (s->Flags & (Started | Child)) {
    Log::Warning(std::string("Sequence::") + what + ": the sequence has started or sits inside another one");
    return nullptr;
  }
  return s;
}

void TweenEngine::Place(TweenId sequence, TweenId tween, double start, const char* what) {
  Record* s = EditableSequence(sequence, what);
  if (!s) return;
  Record* t = Live(tween);
  if (!t || tween == sequence || (t->Flags & (Started | Child))) {
    Log::Warning(std::string("Sequence::") + what + ": only an active tween that has not started and is in no sequence can be added");
    return;
  }
  if (t->Loops < 0) {
    Log::Warning("Sequence: a tween inside a sequence cannot loop endlessly; it plays once");
    t->Loops = 1;
  }
  t->Flags = (t->Flags | Child) & ~Paused;
  t->Parent = sequence.Index;
  t->Time = 0;
  s->Duration = std::max(s->Duration, start + LengthOf(t->Delay, t->Duration, t->Loops));
  Cold& cold = _cold[sequence.Index];
  const auto at = std::upper_bound(cold.Entries.begin(), cold.Entries.end(), start,
                                   [](double time, const Entry& e) { return time < e.Start; });
  cold.Entries.insert(at, Entry{start, tween, nullptr});
  cold.LastStart = start;
}

void TweenEngine::Append(TweenId sequence, TweenId tween) {
  if (const Record* s = Live(sequence)) Place(sequence, tween, s->Duration, "Append");
}

void TweenEngine::Join(TweenId sequence, TweenId tween) {
  if (Live(sequence)) Place(sequence, tween, _cold[sequence.Index].LastStart, "Join");
}

void TweenEngine::Insert(TweenId sequence, float seconds, TweenId tween) {
  Place(sequence, tween, std::max(0.0, static_cast<double>(seconds)), "Insert");
}

void TweenEngine::AppendInterval(TweenId sequence, float seconds) {
  if (Record* s = EditableSequence(sequence, "AppendInterval")) s->Duration += std::max(0.0, static_cast<double>(seconds));
}

void TweenEngine::InsertCallback(TweenId sequence, float seconds, TweenCallback callback) {
  AddCallback(sequence, std::max(0.0, static_cast<double>(seconds)), std::move(callback));
}

void TweenEngine::AppendCallback(TweenId sequence, TweenCallback callback) {
  if (const Record* s = Live(sequence)) AddCallback(sequence, s->Duration, std::move(callback));
}

void TweenEngine::AddCallback(TweenId sequence, double start, TweenCallback callback) {
  Record* s = EditableSequence(sequence, "AppendCallback");
  if (!s) return;
  s->Duration = std::max(s->Duration, start);
  Cold& cold = _cold[sequence.Index];
  const auto at = std::upper_bound(cold.Entries.begin(), cold.Entries.end(), start,
                                   [](double time, const Entry& e) { return time < e.Start; });
  cold.Entries.insert(at, Entry{start, TweenId{}, std::move(callback)});
  cold.LastStart = start;
}

void TweenEngine::SetTarget(TweenId sequence, Object& target) {
  Record* s = Live(sequence);
  if (!s || s->Kind != TweenKind::Sequence) return;
  Unlink(sequence.Index, s->Target.Id());
  s->Target = &target;
  Link(sequence.Index, target.Id());
}

void TweenEngine::KillTweensOf(const Object& target, bool complete) {
  Busy busy(*this);
  const std::size_t from = _collected.size();
  ForEachOfTarget(target.Id(), [&](std::uint32_t slot, const Record&) { _collected.push_back(IdOf(slot)); });
  KillCollected(from, complete);
}

void TweenEngine::KillTweensOf(const Object& target, TweenKind kind, bool complete) {
  Busy busy(*this);
  const std::size_t from = _collected.size();
  ForEachOfTarget(target.Id(), [&](std::uint32_t slot, const Record& r) {
    if (r.Kind == kind) _collected.push_back(IdOf(slot));
  });
  KillCollected(from, complete);
}

bool TweenEngine::IsTweening(const Object& target) const {
  bool any = false;
  ForEachOfTarget(target.Id(), [&any](std::uint32_t, const Record&) { any = true; });
  return any;
}

}  // namespace hopscape
