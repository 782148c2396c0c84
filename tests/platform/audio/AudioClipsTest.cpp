/*
 * Checks that the clip cache synthesizes a sound once, hands out the same samples afterwards, and
 * warns a single time about a path without a sound.
 */
#include "platform/audio/AudioClips.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace hopscape {
namespace {

TEST(AudioClipsTest, SynthesizesAShippedSoundOnceAndSharesIt) {
  // The cache outlives a test, so it is emptied to start from a known state.
  AudioClips::Clear();
  const std::optional<AudioClip> first = AudioClips::Load("Sounds/Effects/Bleat");
  ASSERT_TRUE(first && first->Valid());
  EXPECT_EQ(first->Name(), "Bleat");
  EXPECT_EQ(*AudioClips::Load("Sounds/Effects/Bleat"), *first) << "the same samples, not a second synthesis";
}

TEST(AudioClipsTest, AMissingSoundIsNoneAndWarnsOnce) {
  AudioClips::Clear();
  testing::LogCapture log;
  EXPECT_FALSE(AudioClips::Load("Sounds/Effects/NoSuchSound"));
  EXPECT_FALSE(AudioClips::Load("Sounds/Effects/NoSuchSound"));
  EXPECT_EQ(log.AtLeast(LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace hopscape
