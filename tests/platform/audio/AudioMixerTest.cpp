/*
 * Plays generated clips through the main mixer and compares the output frame by frame with values
 * worked out by hand. AudioSource starts and stops voices, while Listen renders the next frames
 * and hands back one value per frame. Successive calls to Listen or Advance continue from the same
 * playhead, so the order of Play, changes and listening is the timeline of a test. Later tests
 * cover group gains, the limiter and ducking on the master bus, the voice limit, and rendering on
 * a second thread.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "support/AllocationCounter.h"
#include "support/AudioProbe.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::Constant;
using testing::Listen;
using testing::Ramp;

// Builds sources around the global mixer; nothing here hands the mixer to a source, so a test
// hears whatever is playing on it, including voices it started earlier.
class AudioMixerTest : public testing::WorldTest {
 protected:
  AudioMixer& mixer = AudioMixer::Main();

  // Only prepares the source: it stays silent until the test calls Play or PlayOneShot. A null
  // group sends it to the output past every group's volume.
  AudioSource& Source(const AudioClip& clip, AudioMixerGroup* group = nullptr, float pitch = 1.0f, bool loop = false) {
    auto& source = GameObject::Create("speaker").AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetOutputAudioMixerGroup(group);
    source.SetPitch(pitch);
    source.SetLoop(loop);
    return source;
  }
  // Throws through at(0) when nothing matches. "Master" matches several groups, so the callers
  // rely on the master itself coming first.
  AudioMixerGroup& Group(std::string_view name) { return *mixer.FindMatchingGroups(name).at(0); }
};

TEST_F(AudioMixerTest, PitchOneReproducesTheClipAndEnds) {
  const AudioClip clip = Ramp(600);  // longer than one mixing pass
  auto& source = Source(clip);
  source.Play();
  const auto heard = Listen(mixer, 700);
  for (std::size_t k = 0; k < 600; ++k) ASSERT_EQ(heard[k], clip.Samples()[k]) << "frame " << k;
  for (std::size_t k = 600; k < 700; ++k) ASSERT_EQ(heard[k], 0.0f) << "frame " << k;
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioMixerTest, PitchTwoPlaysTheClipInHalfTheTime) {
  const AudioClip clip = Ramp(400);
  auto& source = Source(clip, nullptr, 2.0f);
  source.Play();
  const auto heard = Listen(mixer, 200);
  // Frame k reads sample 2k, so frame 199 reads sample 398 and the playhead then stands at 400,
  // the clip's end.
  for (std::size_t k = 0; k < 200; ++k) ASSERT_EQ(heard[k], clip.Samples()[2 * k]) << "frame " << k;
  EXPECT_FALSE(source.IsPlaying()) << "the end is known as soon as it is rendered";
  EXPECT_EQ(Listen(mixer, 10), std::vector<float>(10, 0.0f));
}

TEST_F(AudioMixerTest, FractionalPitchInterpolatesBetweenSamples) {
  const AudioClip clip = Ramp(4);
  Source(clip, nullptr, 0.5f).Play();
  const auto s = clip.Samples();
  // The last sample leads into silence, as the clip does not loop.
  const std::vector<float> expected{s[0], (s[0] + s[1]) / 2, s[1], (s[1] + s[2]) / 2, s[2],
                                    (s[2] + s[3]) / 2, s[3], s[3] / 2, 0.0f};
  // The playhead moves half a sample per frame: 0, 0.5, 1 and so on. Frame 7 stands at 3.5,
  // halfway between the last sample and zero, and frame 8 is past the end.
  EXPECT_EQ(Listen(mixer, 9), expected);
}

TEST_F(AudioMixerTest, LoopWrapsWithoutASeam) {
  const AudioClip clip = Ramp(4);
  const auto s = clip.Samples();
  auto& plain = Source(clip, nullptr, 1.0f, true);
  plain.Play();
  EXPECT_EQ(Listen(mixer, 10), (std::vector<float>{s[0], s[1], s[2], s[3], s[0], s[1], s[2], s[3], s[0], s[1]}));
  // Voices add up, so the first loop has to stop or it would be mixed into the second expectation.
  plain.Stop();

  // At 1.5 the playhead lands between the last sample and the first: the wrap interpolates too.
  auto& fast = Source(clip, nullptr, 1.5f, true);
  fast.Play();
  // Playhead positions are 0, 1.5, 3, then 4.5 and 6 wrapped by the length of 4 to 0.5 and 2, then
  // 7.5 wrapped to 3.5. The fraction must survive the wrap; resetting to 0 would shift everything
  // after it.
  EXPECT_EQ(Listen(mixer, 6),
            (std::vector<float>{s[0], (s[1] + s[2]) / 2, s[3], (s[0] + s[1]) / 2, s[2], (s[3] + s[0]) / 2}));
  Listen(mixer, 48000);
  EXPECT_TRUE(fast.IsPlaying());
}

TEST_F(AudioMixerTest, AdvancingUnheardEndsAVoiceWhenRenderingWould) {
  // Headless runs move the voices on without mixing: a sound must end on the same frame.
  const AudioClip clip = Ramp(600);
  for (const float pitch : {1.0f, 2.0f, 0.75f}) {
    auto& source = Source(clip, nullptr, pitch);
    source.Play();
    // Frames until the playhead reaches 600: 600 at pitch 1, 300 at pitch 2 and 800 at 0.75. In
    // the last case it stands at 599.25 after 799 frames, which still counts as playing.
    const auto frames = static_cast<std::size_t>(std::ceil(600 / pitch));
    mixer.Advance(frames - 1);
    EXPECT_TRUE(source.IsPlaying()) << "pitch " << pitch << ": one frame before its end";
    mixer.Advance(1);
    EXPECT_FALSE(source.IsPlaying()) << "pitch " << pitch << ": at its end";
  }
}

TEST_F(AudioMixerTest, AdvancingUnheardKeepsALoopsPlace) {
  const AudioClip clip = Ramp(4);
  const auto s = clip.Samples();
  auto& fast = Source(clip, nullptr, 1.5f, true);
  fast.Play();
  mixer.Advance(5);  // past the wrap: the sixth frame lies between the last sample and the first
  // Five unheard frames bring the playhead to 7.5, which wraps to 3.5; the next frame is at 9,
  // which wraps to 1.
  EXPECT_EQ(Listen(mixer, 2), (std::vector<float>{(s[3] + s[0]) / 2, s[1]}));
  EXPECT_TRUE(fast.IsPlaying());
}

// A group volume in decibels and the linear factor expected from it, which is 10^(dB/20) except at
// the silent end: -20 dB gives 0.1, but -80 dB gives 0 and not 0.0001.
struct GainCase {
  float Db;
  float Gain;
  friend void PrintTo(const GainCase& c, std::ostream* os) { *os << c.Db << " dB"; }
};

class AudioMixerGainTest : public AudioMixerTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(AudioMixerGainTest, ExposedDecibelsScaleTheGroup) {
  const auto [db, gain] = GetParam();
  EXPECT_NEAR(AudioMixer::DecibelsToGain(db), gain, 1e-4f);
  ASSERT_TRUE(mixer.SetFloat("musicVolume", db));
  // The loudest case gives 0.25 * 2 = 0.5, still low enough for the master bus to pass it
  // unchanged.
  Source(Constant(0.25f, 64), &Group("Music"), 1.0f, true).Play();
  for (float sample : Listen(mixer, 64)) ASSERT_NEAR(sample, 0.25f * gain, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(AudioMixer, AudioMixerGainTest,
                         ::testing::Values(GainCase{0.0f, 1.0f}, GainCase{-6.0206f, 0.5f}, GainCase{6.0206f, 2.0f},
                                           GainCase{-20.0f, 0.1f}, GainCase{-80.0f, 0.0f}, GainCase{-200.0f, 0.0f}));

// Exact equality is the point here: a gain of 0.0001 would pass a loose tolerance yet leave a
// faint signal.
TEST_F(AudioMixerTest, SilenceIsExactlyZero) {
  ASSERT_TRUE(mixer.SetFloat("fxVolume", -80.0f));
  Source(Constant(1.0f, 64), &Group("Effects"), 1.0f, true).Play();
  for (float sample : Listen(mixer, 64)) ASSERT_EQ(sample, 0.0f);
}

TEST_F(AudioMixerTest, ASourceHearsItsGroupThenMasterAndNothingElse) {
  mixer.SetFloat("musicVolume", -6.0206f);
  Group("Master").SetVolumeDb(-6.0206f);
  auto& music = Source(Constant(0.5f, 64), &Group("Music"), 1.0f, true);
  auto& effect = Source(Constant(0.5f, 64), &Group("Effects"), 1.0f, true);
  auto& direct = Source(Constant(0.5f, 64), nullptr, 1.0f, true);

  // Half gain at each stage: music passes its own group and the master, 0.5 * 0.5 * 0.5 = 0.125;
  // the effect passes the master alone at 0.25; the source without a group stays at 0.5. They play
  // one at a time so that their levels do not add up.
  const std::pair<AudioSource*, float> cases[] = {{&music, 0.125f}, {&effect, 0.25f}, {&direct, 0.5f}};
  for (auto [source, expected] : cases) {
    source->Play();
    for (float sample : Listen(mixer, 64)) ASSERT_NEAR(sample, expected, 1e-5f);
    source->Stop();
  }
}

TEST_F(AudioMixerTest, ChangingAGroupWhilePlayingRampsOverOnePass) {
  Source(Constant(0.5f, 64), &Group("Music"), 1.0f, true).Play();
  // Heard once at full gain first, so that the change below has a level to ramp down from.
  Listen(mixer, 64);
  mixer.SetFloat("musicVolume", -80.0f);
  // The ramp spans these 256 frames: it may fall or hold but not rise, and the frames after it
  // must be exactly zero.
  const auto ramp = Listen(mixer, 256);
  EXPECT_GT(ramp.front(), 0.49f) << "no jump at the change";
  for (std::size_t k = 1; k < ramp.size(); ++k) ASSERT_LE(ramp[k], ramp[k - 1]) << "frame " << k;
  for (float sample : Listen(mixer, 64)) ASSERT_EQ(sample, 0.0f);
}

TEST_F(AudioMixerTest, ExposedParametersAreReadAndWrittenByName) {
  // Starts from a value the mixer does not hold, so the 0 below can only come from GetFloat
  // writing it.
  float db = 5.0f;
  EXPECT_TRUE(mixer.GetFloat("musicVolume", db));
  EXPECT_EQ(db, 0.0f);
  EXPECT_TRUE(mixer.SetFloat("fxVolume", -12.5f));
  EXPECT_TRUE(mixer.GetFloat("fxVolume", db));
  EXPECT_EQ(db, -12.5f);
  EXPECT_EQ(Group("Effects").VolumeDb(), -12.5f);
  EXPECT_EQ(Group("Music").VolumeDb(), 0.0f);

  db = 5.0f;
  // The master group exists, but its volume is not exposed under this name: both calls report
  // failure and the caller's variable keeps its value.
  EXPECT_FALSE(mixer.SetFloat("masterVolume", -3.0f));
  EXPECT_FALSE(mixer.GetFloat("masterVolume", db));
  EXPECT_EQ(db, 5.0f) << "left alone";

  // Values outside the range are accepted and clamped to the nearest limit, as the reads show.
  mixer.SetFloat("musicVolume", -300.0f);
  mixer.GetFloat("musicVolume", db);
  EXPECT_EQ(db, AudioMixer::SILENCE_DB);
  mixer.SetFloat("musicVolume", 90.0f);
  mixer.GetFloat("musicVolume", db);
  EXPECT_EQ(db, AudioMixer::MAX_DB);
  testing::LogCapture log;
  // NaN cannot be clamped meaningfully, so it is refused with a logged warning and the previous
  // value, MAX_DB, stays in force.
  EXPECT_FALSE(mixer.SetFloat("musicVolume", std::numeric_limits<float>::quiet_NaN()));
  mixer.GetFloat("musicVolume", db);
  EXPECT_EQ(db, AudioMixer::MAX_DB);
  EXPECT_TRUE(log.Contains("musicVolume"));
}

TEST_F(AudioMixerTest, TheMasterMixerIsFoundByItsPathAndItsGroupsBySubPath) {
  EXPECT_EQ(AudioMixer::Load("Audio/MasterMixer"), &AudioMixer::Main());
  EXPECT_EQ(mixer.Name(), "MasterMixer");
  testing::LogCapture log;
  EXPECT_EQ(AudioMixer::Load("Audio/Other"), nullptr);
  EXPECT_TRUE(log.Contains("Audio/Other"));

  const auto music = mixer.FindMatchingGroups("Music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]->Path(), "Master/Music");
  EXPECT_EQ(music[0]->Parent(), &mixer.Master());
  ASSERT_EQ(mixer.FindMatchingGroups("Effects").size(), 1u);
  // The search text is matched against the path, so "Master" finds the master and also both groups
  // beneath it.
  EXPECT_EQ(mixer.FindMatchingGroups("Master").size(), 3u);
  EXPECT_TRUE(mixer.FindMatchingGroups("Voices").empty());
}

TEST_F(AudioMixerTest, TheMuteSwitchSilencesTheOutputWhileVoicesPlayOn) {
  // 2000 frames in all: 1000 pass muted and 1000 audible, so the voice ends exactly with the
  // second Listen only if muting does not pause it.
  auto& source = Source(Constant(0.5f, 2000));
  mixer.SetMuted(true);
  source.Play();
  for (float sample : Listen(mixer, 1000)) ASSERT_EQ(sample, 0.0f);
  EXPECT_TRUE(source.IsPlaying());
  mixer.SetMuted(false);
  Listen(mixer, 1000);
  EXPECT_FALSE(source.IsPlaying()) << "the clip went on while muted, so it ends on time";
}

TEST_F(AudioMixerTest, VoicesAddUpAndALoudSumIsLimitedBelowFullScale) {
  // These loops keep playing, so the second batch is added on top of their 0.375.
  for (float value : {0.25f, 0.125f}) Source(Constant(value, 64), nullptr, 1.0f, true).Play();
  for (float sample : Listen(mixer, 64)) ASSERT_EQ(sample, 0.375f) << "below the knee nothing changes";
  // The batch sums to -3.25, which with the 0.375 already playing makes -2.875. Both bounds apply
  // from the first frame on, so the limiter may not let an opening peak through.
  for (float value : {0.75f, 0.5f, -0.5f, -2.0f, -2.0f}) Source(Constant(value, 64), nullptr, 1.0f, true).Play();
  for (float sample : Listen(mixer, 512)) {
    ASSERT_LT(sample, -MasterBus::KNEE) << "still loud";
    ASSERT_GE(sample, -MasterBus::CEILING) << "never squared off at full scale";
  }
}

TEST(MasterBusShape, BendsSmoothlyFromTheKneeTowardsTheCeiling) {
  EXPECT_EQ(MasterBus::Shape(0.5f), 0.5f);
  EXPECT_EQ(MasterBus::Shape(MasterBus::KNEE), MasterBus::KNEE);
  float last = MasterBus::KNEE;
  // Climbs far past full scale in small steps, checking that the curve never falls and never
  // exceeds the ceiling.
  for (float level = MasterBus::KNEE + 0.01f; level < 8.0f; level += 0.01f) {
    const float shaped = MasterBus::Shape(level);
    ASSERT_GE(shaped, last) << "louder in, never quieter out, at " << level;
    ASSERT_LE(shaped, MasterBus::CEILING) << level;
    last = shaped;
  }
  // Measures the slope just above the knee. It must be close to 1, the slope below the knee, or
  // the curve would have an audible kink there.
  EXPECT_NEAR((MasterBus::Shape(MasterBus::KNEE + 1e-3f) - MasterBus::KNEE) / 1e-3f, 1.0f, 0.01f) << "no corner";
}

TEST_F(AudioMixerTest, APeakIsHeldDownWithoutSquaringOffItsNeighbours) {
  // A short burst far over full scale: the limiter turns the whole burst down at once (the
  // sample shape survives) and lets go afterwards, so a quiet tone after it comes back.
  std::vector<float> samples(24000, 0.1f);
  // Even frames hold 3.0 and odd ones 1.5. Clipping each sample separately would push both towards
  // the ceiling; one shared gain keeps their ratio at 0.5.
  for (std::size_t i = 100; i < 148; ++i) samples[i] = (i % 2 == 0 ? 1.0f : 0.5f) * 3.0f;
  Source(AudioClip("burst", samples), &Group("Effects")).Play();
  const auto out = Listen(mixer, 24000);
  for (std::size_t i = 100; i < 148; i += 2) {
    ASSERT_LT(out[i], MasterBus::CEILING) << i;
    ASSERT_NEAR(out[i + 1] / out[i], 0.5f, 0.02f) << "the burst keeps its shape at " << i;
  }
  // Frame 200 comes 53 frames after the burst's last one, 147, so the release has to be gradual.
  // The exact 0.1 at frame 23000 needs the gain to return to exactly 1, not merely near it.
  EXPECT_LT(out[200], 0.1f) << "just after the peak the gain is still down";
  EXPECT_EQ(out[23000], 0.1f) << "a while later it has let go";
}

TEST_F(AudioMixerTest, TheMasterBusGivesHeadroomAndDucksTheMusicUnderEffects) {
  // Both settings are a factor of 0.5. Music alone gives 0.4 * 0.5 = 0.2; with the effect, the
  // music is halved first and the headroom then halves the sum: (0.2 + 0.4) * 0.5 = 0.3.
  mixer.SetMasterBus(MasterBusDef{.HeadroomDb = -6.0206f, .DuckDb = -6.0206f});
  Source(Constant(0.4f, 64), &Group("Music"), 1.0f, true).Play();
  EXPECT_NEAR(Listen(mixer, 4800).back(), 0.2f, 1e-4f) << "music alone: the headroom only";
  auto& effect = Source(Constant(0.4f, 64), &Group("Effects"), 1.0f, true);
  effect.Play();
  // Only the last frame is compared, because the ducking moves gradually and needs time to settle.
  EXPECT_NEAR(Listen(mixer, 9600).back(), (0.4f * 0.5f + 0.4f) * 0.5f, 2e-3f) << "the music steps back under the effect";
  effect.Stop();
  EXPECT_NEAR(Listen(mixer, 144000).back(), 0.2f, 1e-3f) << "and comes back when it ends";
}

TEST_F(AudioMixerTest, AFullMixerStealsTheOldestOneShotButNeverASourcesOwnClip) {
  auto& shots = Source(Constant(0.001f, 48000));
  // Fills every voice with one-shots. The first is loud at 0.5 and the rest are 0.001, so the
  // mixed level tells which of them was stolen.
  for (std::size_t i = 0; i < AudioMixer::MAX_VOICES; ++i) shots.PlayOneShot(i == 0 ? Constant(0.5f, 48000) : shots.Clip());
  EXPECT_EQ(mixer.PlayingVoiceCount(), AudioMixer::MAX_VOICES);
  auto& newcomer = Source(Constant(0.25f, 48000));
  newcomer.Play();
  EXPECT_TRUE(newcomer.IsPlaying());
  EXPECT_EQ(mixer.PlayingVoiceCount(), AudioMixer::MAX_VOICES);
  // Had a later one-shot been taken, the 0.5 would still be in the sum. One frame is rendered
  // here, so no voice has ended by itself.
  EXPECT_NEAR(Listen(mixer, 1)[0], 0.25f + 0.001f * (AudioMixer::MAX_VOICES - 1), 1e-4f) << "the first one-shot went";

  std::vector<AudioSource*> owners;  // the other one-shots give way to these
  // One fewer than the limit: together with the newcomer, these sources fill every voice with a
  // source's own clip, leaving nothing that may be stolen.
  for (std::size_t i = 0; i + 1 < AudioMixer::MAX_VOICES; ++i) {
    owners.push_back(&Source(Constant(0.001f, 48000)));
    owners.back()->Play();
  }
  testing::LogCapture log;
  // The clip's name is what the log must mention, so that a missing sound can be traced.
  auto& refused = Source(Constant(0.5f, 48000, "late"));
  refused.Play();
  EXPECT_FALSE(refused.IsPlaying());
  EXPECT_TRUE(log.Contains("late"));
  EXPECT_TRUE(newcomer.IsPlaying() && owners.front()->IsPlaying() && owners.back()->IsPlaying());
}

TEST_F(AudioMixerTest, RenderNeitherAllocatesNorFrees) {
  Source(Ramp(300), &Group("Music"), 1.5f, true).Play();
  Source(Ramp(10)).PlayOneShot(Ramp(100));  // the mixer holds the only handle; it ends below
  auto& dropped = Source(Constant(0.1f, 1000));
  dropped.Play();
  // Rendering a frame puts all three voices in use before the clip is dropped; without it the test
  // would miss the case of a clip released under the renderer.
  Listen(mixer, 1);
  dropped.SetClip({});  // let go while the last snapshot still names it
  mixer.SetFloat("musicVolume", -3.0f);
  // Two samples per frame for stereo. The buffer is allocated before the counter starts, so that
  // just the work of Render is counted.
  std::vector<float> out(2 * 1000);
  testing::AllocationCounter counter;
  mixer.Render(out.data(), 1000);
  EXPECT_EQ(counter.Allocations(), 0u);
  // A free can block on the allocator's lock just as an allocation can, so a voice that ends
  // inside Render must leave its clip for another thread to release.
  EXPECT_EQ(counter.Deallocations(), 0u);
}

// The device's thread renders without pause while the main thread plays, stops, swaps and drops
// clips and destroys sources. Whatever the interleaving, only whole voices are ever heard, and no
// clip is freed while it may still be read (the sanitizer build checks the latter).
TEST_F(AudioMixerTest, RendersOnAnotherThreadWhileTheMainThreadChangesSources) {
  std::atomic<bool> done{false};
  std::atomic<long> blocks{0};
  // Tallied here and checked after the join. One source plays at a time, so a sample is 0 or 0.25;
  // a sum of 0.5 would mean that an old voice and its successor overlap.
  std::atomic<long> strange{0};
  std::thread device([&] {
    std::vector<float> buffer(2 * 480);
    while (!done.load()) {
      mixer.Render(buffer.data(), 480);
      for (float sample : buffer)
        if (sample != 0.0f && sample != 0.25f) strange.fetch_add(1);
      blocks.fetch_add(1);
    }
  });
  // Waits for two more blocks, not one: the first may have been under way before the call, but the
  // second must have started after it and so sees the latest change.
  auto waitForABlock = [&] {
    const long seen = blocks.load();
    while (blocks.load() < seen + 2) std::this_thread::yield();
  };

  for (int round = 0; round < 200; ++round) {
    // Clip lengths run from 1 to 897 frames, some shorter and some longer than a 480-frame block,
    // so voices end both inside a block and across several. Even rounds loop.
    auto& source = Source(Constant(0.25f, 1 + round * 7 % 900), nullptr, 1.0f, round % 2 == 0);
    source.Play();
    waitForABlock();
    source.SetClip(Constant(0.25f, 300));  // the old clip's last handle goes here
    source.Play();
    // Two rounds in three go straight on, so the stop or destruction can arrive before the device
    // has picked up the new clip.
    if (round % 3 == 0) waitForABlock();
    if (round % 2 == 0)
      source.Stop();
    else
      Object::DestroyImmediate(&source.GetGameObject());
    world.Step();  // frees what the device is done with
  }
  done.store(true);
  // Joined before the assertions, as the thread uses local variables of this test by reference.
  device.join();
  EXPECT_GT(blocks.load(), 200);
  EXPECT_EQ(strange.load(), 0);
  // With the device gone, one more step lets the mixer retire the last voice before they are
  // counted.
  world.Step();
  EXPECT_EQ(mixer.PlayingVoiceCount(), 0u);
}

}  // namespace
}  // namespace hopscape
