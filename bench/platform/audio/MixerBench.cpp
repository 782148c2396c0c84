// One 10 ms block (480 frames at 48 kHz) of the mixer with 32 voices playing: looping clips at
// pitches that land between samples, spread over the music and effects groups and straight to the
// output. Target: at most 100 microseconds.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tasks/Scheduler.h"

namespace hopscape {
namespace {

void BM_MixBlock(benchmark::State& state) {
  World world;
  AudioMixer& mixer = AudioMixer::Main();
  AudioMixerGroup* groups[] = {mixer.FindMatchingGroups("Music").at(0), mixer.FindMatchingGroups("Effects").at(0), nullptr};
  mixer.SetFloat("musicVolume", -3.0f);

  const auto voices = static_cast<int>(state.range(0));
  std::vector<AudioClip> clips;
  for (int c = 0; c < 4; ++c) {
    std::vector<float> samples(AUDIO_SAMPLE_RATE / (c + 1));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.2f * std::sin(0.01f * static_cast<float>(i * (c + 1)));
    clips.emplace_back("clip", std::move(samples));
  }
  for (int v = 0; v < voices; ++v) {
    auto& source = GameObject::Create("speaker").AddComponent<AudioSource>();
    source.SetClip(clips[static_cast<std::size_t>(v) % clips.size()]);
    source.SetLoop(true);
    source.SetPitch(0.5f + 0.047f * static_cast<float>(v));
    source.SetVolume(0.5f);
    source.SetOutputAudioMixerGroup(groups[v % 3]);
    source.Play();
  }

  constexpr std::size_t Frames = AUDIO_SAMPLE_RATE / 100;
  std::vector<float> out(2 * Frames);
  for (auto _ : state) {
    mixer.Render(out.data(), Frames);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(voices) + " voices, 10 ms block");
}
BENCHMARK(BM_MixBlock)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hopscape
