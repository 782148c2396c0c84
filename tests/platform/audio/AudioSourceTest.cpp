/*
 * Checks an AudioSource by what the mixer renders from it. The fixture makes one source and a
 * 1000-sample ramp, so comparing the output with a slice of the ramp shows where the playhead
 * stood. A source has one voice for its own clip, which IsPlaying reports, and can add one-shots,
 * which PlayingVoiceCount includes. Levels changed during playback reach their target over one
 * pass, hence the 256 frames rendered before values are checked.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "platform/engine/GameObject.h"
#include "support/AudioProbe.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::Constant;
using testing::Listen;
using testing::Ramp;

class AudioSourceTest : public testing::WorldTest {
 protected:
  AudioMixer& mixer = AudioMixer::Main();
  // Must stay above source, which is created on this object: members are initialized in order of
  // declaration.
  GameObject& object = GameObject::Create("speaker");
  AudioSource& source = object.AddComponent<AudioSource>();
  const AudioClip clip = Ramp(1000);

  // Samples from up to, not including, from + count. The range is not checked, so it must lie
  // within the 1000 samples.
  std::vector<float> Expected(std::size_t from, std::size_t count) const {
    return {clip.Samples().begin() + static_cast<long>(from), clip.Samples().begin() + static_cast<long>(from + count)};
  }
};

TEST_F(AudioSourceTest, StopAndPlayBetweenRendersStartOver) {
  source.SetClip(clip);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(Listen(mixer, 300), Expected(0, 300));
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Listen(mixer, 50), std::vector<float>(50, 0.0f));
  source.Play();
  // Sample 0, not 300: Stop gives up the place, unlike Pause.
  EXPECT_EQ(Listen(mixer, 100), Expected(0, 100));
  source.Play();  // while playing: from the start again
  EXPECT_EQ(Listen(mixer, 100), Expected(0, 100));
}

TEST_F(AudioSourceTest, AClipThatEndsFreesItsVoice) {
  source.SetClip(Ramp(100));
  source.Play();
  Listen(mixer, 99);
  EXPECT_TRUE(source.IsPlaying());
  Listen(mixer, 1);
  EXPECT_FALSE(source.IsPlaying());
  world.Step();
  EXPECT_EQ(mixer.PlayingVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceUntilUnPause) {
  source.SetClip(clip);
  source.Play();
  Listen(mixer, 5);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Listen(mixer, 20), std::vector<float>(20, 0.0f));
  // The 20 silent frames do not count: playback resumes at sample 5, not 25.
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(Listen(mixer, 10), Expected(5, 10));
}

TEST_F(AudioSourceTest, ChangesReachAPlayingVoice) {
  source.SetClip(Constant(0.5f, 48000));
  source.SetLoop(true);
  source.Play();
  source.SetVolume(0.5f);
  Listen(mixer, 256);  // the change ramps over one pass
  for (float s : Listen(mixer, 64)) ASSERT_EQ(s, 0.25f);

  source.SetMute(true);
  Listen(mixer, 256);
  for (float s : Listen(mixer, 64)) ASSERT_EQ(s, 0.0f);
  EXPECT_TRUE(source.IsPlaying()) << "a muted source plays on";
  source.SetMute(false);

  source.SetVolume(7.0f);
  EXPECT_EQ(source.Volume(), 1.0f);
  source.SetOutputAudioMixerGroup(mixer.FindMatchingGroups("Music").at(0));
  mixer.SetFloat("musicVolume", -6.0206f);
  // Volume was clamped to 1, so the 0.25 now comes from the group: 0.5 halved by -6.0206 dB.
  Listen(mixer, 256);
  for (float s : Listen(mixer, 64)) ASSERT_NEAR(s, 0.25f, 1e-5f);

  source.SetLoop(false);
  // 48000 frames are the whole clip, so its end comes up wherever the playhead was.
  Listen(mixer, 48000);
  EXPECT_FALSE(source.IsPlaying()) << "loop is read while playing";
}

TEST_F(AudioSourceTest, PitchChangesWhilePlaying) {
  source.SetClip(clip);
  source.Play();
  Listen(mixer, 10);
  source.SetPitch(2.0f);
  const auto heard = Listen(mixer, 5);
  // Samples 10, 12, 14, 16 and 18: the new pitch counts from the next frame and the place is kept.
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(heard[k], clip.Samples()[10 + 2 * k]);
}

TEST_F(AudioSourceTest, PitchMustBeAPositiveNumber) {
  source.SetPitch(1.5f);
  // Infinity passes a plain test for above zero and NaN makes such comparisons false, so each
  // needs its own case. A fresh capture per value keeps one message from vouching for the next.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    testing::LogCapture log;
    source.SetPitch(bad);
    EXPECT_EQ(source.Pitch(), 1.5f) << bad;
    EXPECT_TRUE(log.Contains("pitch")) << bad;
  }
}

TEST_F(AudioSourceTest, ADifferentClipStopsPlaybackAndTheSameClipDoesNot) {
  source.SetClip(clip);
  source.SetLoop(true);
  source.Play();
  Listen(mixer, 10);
  source.SetClip(AudioClip(clip));  // another handle to the same samples
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(Listen(mixer, 10), Expected(10, 10));
  source.SetClip(Ramp(1000, "other"));  // equal samples, another clip
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Clip().Name(), "other");
  source.SetClip({});
  source.Play();
  EXPECT_FALSE(source.IsPlaying()) << "nothing to play";
}

TEST_F(AudioSourceTest, OneShotsOverlapThroughTheSource) {
  source.SetVolume(0.5f);
  source.PlayOneShot(Constant(0.5f, 100));
  source.PlayOneShot(Constant(0.25f, 50), 2.0f);
  EXPECT_FALSE(source.IsPlaying()) << "IsPlaying tells about the source's own clip";
  EXPECT_EQ(mixer.PlayingVoiceCount(), 2u);
  const auto heard = Listen(mixer, 120);
  // 0.25 from each shot: the scale of 2 makes up for the second clip's lower level. By frame 75
  // the 50-frame shot is over, by 110 both are.
  EXPECT_EQ(heard[0], 0.5f * 0.5f + 0.25f * 0.5f * 2.0f);
  EXPECT_EQ(heard[75], 0.25f);
  EXPECT_EQ(heard[110], 0.0f);
  EXPECT_EQ(mixer.PlayingVoiceCount(), 0u);

  source.PlayOneShot(Constant(0.5f, 1000));
  source.SetMute(true);
  Listen(mixer, 256);
  EXPECT_EQ(Listen(mixer, 1)[0], 0.0f) << "one-shots follow the source";
  source.Stop();
  EXPECT_EQ(mixer.PlayingVoiceCount(), 0u);

  testing::LogCapture log;
  source.PlayOneShot({});
  EXPECT_EQ(mixer.PlayingVoiceCount(), 0u);
  EXPECT_TRUE(log.Contains("empty clip"));
}

TEST_F(AudioSourceTest, LeavingThePlayStopsEverything) {
  // The destroyed case must stay last, as no round may use source or object after it. The other
  // two are undone at the start of the next round.
  const std::pair<const char*, std::function<void()>> exits[] = {
      {"disabled", [this] { source.SetEnabled(false); }},
      {"deactivated", [this] { object.SetActive(false); }},
      {"destroyed", [this] { Object::Destroy(&object); }},
  };
  for (const auto& [how, leave] : exits) {
    if (!source.IsActiveAndEnabled()) {
      source.SetEnabled(true);
      object.SetActive(true);
    }
    source.SetClip(clip);
    source.Play();
    source.PlayOneShot(clip);
    ASSERT_EQ(mixer.PlayingVoiceCount(), 2u) << how;
    leave();
    world.Step();
    EXPECT_EQ(mixer.PlayingVoiceCount(), 0u) << how;
    EXPECT_EQ(Listen(mixer, 10), std::vector<float>(10, 0.0f)) << how;
  }
}

TEST_F(AudioSourceTest, ADisabledSourceWarnsAndStaysSilent) {
  source.SetClip(clip);
  source.SetEnabled(false);
  testing::LogCapture log;
  source.Play();
  source.PlayOneShot(clip);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(mixer.PlayingVoiceCount(), 0u);
  // One warning from Play and one from PlayOneShot; the capture starts after SetEnabled.
  EXPECT_EQ(log.AtLeast(LogLevel::Warning).size(), 2u);
}

}  // namespace
}  // namespace hopscape
