#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "platform/engine/Log.h"

namespace hopscape {

namespace {

// Frames mixed per pass; Render walks longer requests in passes of this size.
constexpr std::size_t CHUNK_FRAMES = 256;

// Playheads are fixed point, 32.32 clip frames: steps add up exactly, so a pitch of 2 lands on
// every other sample for good and a run's length is known without rounding.
constexpr int FRACTION_BITS = 32;
constexpr std::uint64_t ONE = std::uint64_t{1} << FRACTION_BITS;
constexpr float FRACTION_SCALE = 1.0f / static_cast<float>(ONE);

// ONE voice as the audio thread sees it.
struct VoiceState {
  const float* Samples = nullptr;
  std::uint64_t Length = 0;      // frames
  std::uint64_t Step = ONE;      // clip frames per output frame, fixed point
  float Gain = 0.0f;             // volume, mute included
  std::uint32_t Generation = 0;  // 0: the slot is empty
  std::int32_t Group = -1;       // -1: straight to the output
  bool Loop = false;
  bool Paused = false;
};

struct Snapshot {
  std::array<VoiceState, AudioMixer::MAX_VOICES> Voices{};
  std::array<float, AudioMixer::MAX_GROUPS> GroupGains{};  // each group's gain times its parents'
  std::array<bool, AudioMixer::MAX_GROUPS> MusicBus{};     // the "Music" group and those under it
  MasterBusDef Bus;
  std::uint64_t BusSerial = 0;
  float OutputGain = 1.0f;
  std::uint64_t Serial = 0;
};

// Where the audio thread is in a voice.
struct Playhead {
  std::uint32_t Generation = 0;
  std::uint64_t Position = 0;  // clip frames, fixed point
  float Gain = 0.0f;           // the gain reached at the end of the last pass
  bool Done = false;
};

// Adds `frames` frames of one voice into `mix`, ramping its gain from the last pass to `target` so
// fades and switches do not click. Returns true when a voice that does not loop has ended.
bool MixVoice(const VoiceState& v, Playhead& head, float target, float* mix, std::size_t frames) {
  const float* samples = v.Samples;
  const std::uint64_t end = v.Length << FRACTION_BITS;
  const std::uint64_t last = (v.Length - 1) << FRACTION_BITS;  // from here on the next sample is past the end
  const std::uint64_t step = v.Step;
  std::uint64_t position = head.Position;
  // The gain of frame k is computed, not accumulated: no chain of additions between frames.
  const float from = head.Gain;
  const float slope = (target - from) / static_cast<float>(frames);
  std::size_t k = 0;
  while (k < frames) {
    if (position >= end) {
      if (!v.Loop) break;
      position %= end;
    }
    if (position < last) {
      // The run in which every frame's next sample is inside the clip: no checks per frame.
      const std::uint64_t run = std::min<std::uint64_t>((last - position + step - 1) / step, frames - k);
      for (const std::size_t stop = k + run; k < stop; ++k) {
        const auto i = static_cast<std::size_t>(position >> FRACTION_BITS);
        const float frac = static_cast<float>(static_cast<std::uint32_t>(position)) * FRACTION_SCALE;
        const float a = samples[i];
        mix[k] += (a + (samples[i + 1] - a) * frac) * (from + slope * static_cast<float>(k));
        position += step;
      }
    } else {
      // On the last sample a loop leads into its first; anything else fades into silence.
      const float frac = static_cast<float>(static_cast<std::uint32_t>(position)) * FRACTION_SCALE;
      const float a = samples[v.Length - 1];
      const float b = v.Loop ? samples[0] : 0.0f;
      mix[k] += (a + (b - a) * frac) * (from + slope * static_cast<float>(k));
      ++k;
      position += step;
    }
  }
  head.Position = position;
  head.Gain = target;
  return !v.Loop && position >= end;
}

// Moves one voice on by `frames` frames without mixing it; the same end as MixVoice's.
bool SkipVoice(const VoiceState& v, Playhead& head, float target, std::size_t frames) {
  const std::uint64_t end = v.Length << FRACTION_BITS;
  std::uint64_t position = head.Position + v.Step * frames;
  if (position >= end && v.Loop) position %= end;
  head.Position = position;
  head.Gain = target;
  return !v.Loop && position >= end;
}

}  // namespace

struct AudioMixer::State {
  // ---- main thread ----
  struct Voice {
    std::shared_ptr<const void> KeepAlive;  // the clip's samples
    VoiceState Settings;
    int Rate = AUDIO_SAMPLE_RATE;             // the clip's frames per second
    std::uint64_t StartOrder = 0;
    bool OneShot = false;
  };
  struct Retired {
    std::shared_ptr<const void> KeepAlive;
    std::uint64_t Serial;  // the first snapshot that no longer refers to it
  };
  std::array<Voice, MAX_VOICES> Voices;
  std::vector<Retired> Retirees;
  std::uint32_t NextGeneration = 1;
  std::uint64_t NextStartOrder = 1;

  // ---- shared ----
  std::mutex Lock;
  Snapshot Pending;  // guarded by Lock
  std::atomic<std::uint64_t> PendingSerial{0};
  std::atomic<std::uint64_t> CompletedSerial{0};  // snapshot of the last finished Render
  std::atomic<bool> Rendering{false};             // Render has been called: someone may be reading
  std::array<std::atomic<std::uint32_t>, MAX_VOICES> Ended{};  // generation that ended, per slot

  // ---- audio thread ----
  Snapshot Current;
  std::array<Playhead, MAX_VOICES> Heads{};
  std::array<float, CHUNK_FRAMES> Mix{};
  std::array<float, CHUNK_FRAMES> MusicMix{};
  MasterBus Bus{AUDIO_SAMPLE_RATE, MasterBusDef{}};
  std::uint64_t BusSerial = 0;

  template <class Change>
  std::uint64_t Publish(Change&& change) {
    std::lock_guard guard(Lock);
    change(Pending);
    PendingSerial.store(++Pending.Serial, std::memory_order_release);
    return Pending.Serial;
  }
  std::uint64_t PublishVoice(std::size_t slot) {
    return Publish([&](Snapshot& s) { s.Voices[slot] = Voices[slot].Settings; });
  }
  bool HasEnded(std::size_t slot) const {
    const std::uint32_t generation = Voices[slot].Settings.Generation;
    return generation != 0 && Ended[slot].load(std::memory_order_acquire) == generation;
  }
  void Free(std::size_t slot) {
    Voice& v = Voices[slot];
    v.Settings = {};
    const std::uint64_t serial = PublishVoice(slot);
    if (v.KeepAlive) Retirees.push_back({std::move(v.KeepAlive), serial});
    v.KeepAlive.reset();
  }
  Voice* Find(VoiceId id) {
    if (!id || id.Slot >= MAX_VOICES) return nullptr;
    Voice& v = Voices[id.Slot];
    return v.Settings.Generation == id.Generation ? &v : nullptr;
  }
};

// ---- groups ----

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, int index)
    : _mixer(mixer),
      _name(std::move(name)),
      _path(parent ? parent->_path + "/" + _name : _name),
      _parent(parent),
      _index(index) {}

void AudioMixerGroup::SetVolumeDb(float db) {
  if (std::isnan(db)) {
    Log::Warning("Mixer group '" + _path + "' was given a volume that is not a number");
    return;
  }
  _volumeDb = std::clamp(db, AudioMixer::SILENCE_DB, AudioMixer::MAX_DB);
  _mixer.PublishGains();
}

// ---- mixer ----

AudioMixer::AudioMixer(World& world) : _world(world), _state(std::make_unique<State>()) {
  _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, "Master", nullptr, 0)));
  Expose("musicVolume", AddGroup("Music", Master()));
  Expose("fxVolume", AddGroup("Effects", Master()));
  PublishGains();
  _hook = _world.Loop().AddHook(FramePhase::EndOfFrame, [this] { Collect(); });
}

AudioMixer::~AudioMixer() { _world.Loop().RemoveHook(_hook); }

AudioMixer& AudioMixer::Main() { return World::Current().GetSystem<AudioMixer>(); }

AudioMixer* AudioMixer::Load(std::string_view path) {
  if (path == RESOURCE_PATH) return &Main();
  Log::Warning("There is no audio mixer at '" + std::string(path) + "'");
  return nullptr;
}

float AudioMixer::DecibelsToGain(float db) {
  if (!(db > SILENCE_DB)) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup& parent) {
  // The audio thread's gains live in a fixed array; the layout is ours, so this is a bug.
  if (_groups.size() >= MAX_GROUPS) throw std::logic_error("An audio mixer has at most 16 groups");
  _groups.push_back(std::unique_ptr<AudioMixerGroup>(
      new AudioMixerGroup(*this, std::move(name), &parent, static_cast<int>(_groups.size()))));
  return *_groups.back();
}

void AudioMixer::Expose(std::string parameter, AudioMixerGroup& group) {
  _exposed.emplace_back(std::move(parameter), &group);
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<AudioMixerGroup*> found;
  for (const auto& g : _groups)
    if (g->Path().find(subPath) != std::string::npos) found.push_back(g.get());
  return found;
}

bool AudioMixer::SetFloat(std::string_view name, float db) {
  for (auto& [parameter, group] : _exposed) {
    if (parameter != name) continue;
    if (std::isnan(db)) {
      Log::Warning("Mixer parameter '" + parameter + "' was given a value that is not a number");
      return false;
    }
    group->SetVolumeDb(db);
    return true;
  }
  return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& db) const {
  for (const auto& [parameter, group] : _exposed) {
    if (parameter != name) continue;
    db = group->VolumeDb();
    return true;
  }
  return false;
}

void AudioMixer::SetMuted(bool muted) {
  if (_muted == muted) return;
  _muted = muted;
  PublishGains();
}

void AudioMixer::SetMasterBus(const MasterBusDef& def) {
  _bus = def;
  _state->Publish([&](Snapshot& s) {
    s.Bus = def;
    ++s.BusSerial;
  });
}

void AudioMixer::PublishGains() {
  // Groups are made after their parents, so one pass in order sees every parent first.
  std::array<float, MAX_GROUPS> gains{};
  std::array<bool, MAX_GROUPS> music{};
  for (const auto& g : _groups) {
    const auto i = static_cast<std::size_t>(g->_index);
    const float own = DecibelsToGain(g->VolumeDb());
    gains[i] = g->Parent() ? own * gains[static_cast<std::size_t>(g->Parent()->_index)] : own;
    music[i] = g->Name() == "Music" || (g->Parent() && music[static_cast<std::size_t>(g->Parent()->_index)]);
  }
  _state->Publish([&](Snapshot& s) {
    s.GroupGains = gains;
    s.MusicBus = music;
    s.OutputGain = _muted ? 0.0f : 1.0f;
  });
}

// ---- voices (main thread) ----

AudioMixer::VoiceId AudioMixer::StartVoice(const AudioClip& clip, const VoiceSettings& settings, bool oneShot) {
  State& s = *_state;
  if (!clip.Valid()) return {};
  Collect();
  std::size_t slot = MAX_VOICES;
  for (std::size_t i = 0; i < MAX_VOICES && slot == MAX_VOICES; ++i)
    if (s.Voices[i].Settings.Generation == 0) slot = i;
  if (slot == MAX_VOICES) {
    std::uint64_t oldest = UINT64_MAX;
    for (std::size_t i = 0; i < MAX_VOICES; ++i)
      if (s.Voices[i].OneShot && s.Voices[i].StartOrder < oldest) {
        oldest = s.Voices[i].StartOrder;
        slot = i;
      }
    if (slot == MAX_VOICES) {
      Log::Warning("Audio clip '" + clip.Name() + "' could not play: all " + std::to_string(MAX_VOICES) +
                   " voices are in use");
      return {};
    }
    s.Free(slot);
  }
  State::Voice& v = s.Voices[slot];
  v.KeepAlive = clip._data;
  v.Rate = clip._data->Rate;
  v.StartOrder = s.NextStartOrder++;
  v.OneShot = oneShot;
  v.Settings.Samples = clip._data->Samples.data();
  v.Settings.Length = clip._data->Samples.size();
  v.Settings.Generation = s.NextGeneration++;
  if (s.NextGeneration == 0) s.NextGeneration = 1;  // 0 means "no voice"
  const VoiceId id{static_cast<std::uint32_t>(slot), v.Settings.Generation};
  UpdateVoice(id, settings);
  return id;
}

void AudioMixer::UpdateVoice(VoiceId id, const VoiceSettings& settings) {
  State& s = *_state;
  State::Voice* v = s.Find(id);
  if (!v || !v->KeepAlive) return;
  VoiceState& state = v->Settings;
  // Kept within what the fixed-point playhead holds; no game pitch comes near either bound.
  const double rate = std::clamp(static_cast<double>(settings.Pitch) * v->Rate / AUDIO_SAMPLE_RATE, 1.0 / 65536, 1024.0);
  state.Step = static_cast<std::uint64_t>(std::llround(rate * static_cast<double>(ONE)));
  state.Gain = settings.Mute ? 0.0f : settings.Volume;
  state.Group = settings.Group && &settings.Group->Mixer() == this ? settings.Group->_index : -1;
  state.Loop = settings.Loop;
  state.Paused = settings.Paused;
  s.PublishVoice(id.Slot);
}

void AudioMixer::StopVoice(VoiceId id) {
  if (_state->Find(id)) _state->Free(id.Slot);
}

bool AudioMixer::VoiceAlive(VoiceId id) {
  State& s = *_state;
  if (!s.Find(id)) return false;
  if (!s.HasEnded(id.Slot)) return true;
  s.Free(id.Slot);
  return false;
}

std::size_t AudioMixer::PlayingVoiceCount() const {
  std::size_t count = 0;
  for (std::size_t i = 0; i < MAX_VOICES; ++i)
    if (_state->Voices[i].Settings.Generation != 0 && !_state->HasEnded(i)) ++count;
  return count;
}

void AudioMixer::Collect() {
  State& s = *_state;
  for (std::size_t i = 0; i < MAX_VOICES; ++i)
    if (s.HasEnded(i)) s.Free(i);
  // Without a renderer nobody reads the clips. Render raises its flag before it takes a snapshot
  // under the lock, so a flag still down here means any later snapshot no longer holds them.
  if (!s.Rendering.load()) {
    s.Retirees.clear();
    return;
  }
  const std::uint64_t completed = s.CompletedSerial.load(std::memory_order_acquire);
  std::erase_if(s.Retirees, [completed](const State::Retired& r) { return r.Serial <= completed; });
}

// ---- rendering (audio thread) ----

void AudioMixer::Render(float* out, std::size_t frames) { Play(out, frames); }

void AudioMixer::Advance(std::size_t frames) { Play(nullptr, frames); }

void AudioMixer::Play(float* out, std::size_t frames) {
  State& s = *_state;
  if (!s.Rendering.load(std::memory_order_relaxed)) s.Rendering.store(true);
  if (s.PendingSerial.load(std::memory_order_acquire) != s.Current.Serial && s.Lock.try_lock()) {
    s.Current = s.Pending;
    s.Lock.unlock();
  }
  const Snapshot& now = s.Current;
  if (now.BusSerial != s.BusSerial) {
    s.Bus = MasterBus(AUDIO_SAMPLE_RATE, now.Bus);
    s.BusSerial = now.BusSerial;
  }
  while (frames > 0) {
    // Unheard, the voices only move on: all the frames at once.
    const std::size_t n = out ? std::min(frames, CHUNK_FRAMES) : frames;
    float* mix = s.Mix.data();
    float* music = s.MusicMix.data();
    if (out) {
      std::fill(mix, mix + n, 0.0f);
      std::fill(music, music + n, 0.0f);
    }
    for (std::size_t slot = 0; slot < MAX_VOICES; ++slot) {
      const VoiceState& v = now.Voices[slot];
      if (v.Generation == 0) continue;
      const float group = v.Group >= 0 ? now.GroupGains[static_cast<std::size_t>(v.Group)] : 1.0f;
      const float target = v.Gain * group * now.OutputGain;
      Playhead& head = s.Heads[slot];
      if (head.Generation != v.Generation) head = {v.Generation, 0, target, false};  // a new voice starts at its gain
      if (head.Done || v.Paused) continue;
      float* bus = v.Group >= 0 && now.MusicBus[static_cast<std::size_t>(v.Group)] ? music : mix;
      if (out ? MixVoice(v, head, target, bus, n) : SkipVoice(v, head, target, n)) {
        head.Done = true;
        s.Ended[slot].store(v.Generation, std::memory_order_release);
      }
    }
    frames -= n;
    if (!out) continue;
    s.Bus.Process(music, mix, out, n);
    out += 2 * n;
  }
  s.CompletedSerial.store(now.Serial, std::memory_order_release);
}

}  // namespace hopscape
