/*
 * Checks how the background music follows the stored switches, the active scene, equip events and
 * fades. The fixture starts each test with its own in-memory settings store; a test then calls
 * Wake() to load the persistent scene and drives the manager through Open(), Equip() or the
 * manager's own setters. Results are read both as state on the audio source and as samples pulled
 * from the main mixer. Pulling samples moves the tune forward, so the order of listening calls
 * within a test matters.
 */
#include "cosmetics/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "content/CoreScenes.h"
#include "core/Events.h"
#include "cosmetics/CosmeticEquipEvent.h"
#include "cosmetics/Cosmetics.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Clock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SceneEvents.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SettingsStore.h"
#include "support/AudioProbe.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using testing::Listen;
using testing::Peak;

class AudioManagerTest : public testing::WorldTest {
 protected:
  // Main and Menu get empty builders: the tests need them only as names for the active scene, and
  // the manager itself comes from the persistent scene.
  static void SetUpTestSuite() {
    content::RegisterCoreScenes();
    for (const char* name : {"Main", "Menu"}) SceneManager::Register(name, [](Scene&) {});
  }
  // GoogleTest builds a new fixture for each test, so a switch or tune stored by one test cannot
  // reach the next.
  AudioManagerTest() { Settings::Install(std::make_unique<MemorySettingsStore>()); }

  /// Brings up the persistent scene, as start-up does, and returns its audio manager.
  AudioManager& Wake() {
    world.Scenes().LoadSceneAsync("Persistent");
    // The load is asynchronous, so frames must run before the instance can be expected.
    world.Frames(2);
    // ASSERT macros return without a value and cannot be used in a function that returns a
    // reference. The exception ends the test before a null instance is dereferenced.
    if (!AudioManager::Instance()) throw std::runtime_error("no audio manager woke up");
    return *AudioManager::Instance();
  }
  void Open(const char* scene) {
    world.Scenes().LoadScene(scene);
    world.Step();
  }
  static float Parameter(std::string_view name) {
    // A start value that is neither the on level (0 dB) nor the off level (-80 dB), so a lookup
    // that writes nothing cannot pass for either.
    float db = 1234.0f;
    EXPECT_TRUE(AudioMixer::Main().GetFloat(name, db)) << name;
    return db;
  }
  // Sends the event straight to the listeners and writes nothing to the settings store, so a test
  // sees the event's effect alone. The resource key is that of Music whatever itemIdKey says,
  // which lets a test vary the item id key by itself.
  static void Equip(const std::string& itemIdKey, const std::string& resource) {
    CosmeticEquipEvent e;
    e.ItemIdKey = itemIdKey;
    e.ItemId = "music_" + resource;
    e.ResourceKey = Cosmetics::ResourceKey("Music");
    e.ResourceName = resource;
    Svc::Get<Events>().Dispatch(e);
  }
  /// Expects the mixer's next `count` frames to be the music clip from `from` at the source's volume,
  /// through the game's master bus (its headroom; alone, the music is not ducked).
  static void ExpectHeard(const AudioSource& music, std::size_t from, std::size_t count) {
    // Listening uses up the frames: a second call continues where this one stopped, so callers
    // must pass the running position as `from`.
    const auto heard = Listen(AudioMixer::Main(), count);
    const auto samples = music.Clip().Samples();
    ASSERT_GE(samples.size(), from + count);
    const float headroom = AudioMixer::DecibelsToGain(AudioManager::MIX.HeadroomDb);
    // Volume and headroom multiply: a clip sample of 0.5 at volume 0.9 must be heard as 0.45 times
    // the headroom gain. The assertion leaves the helper at the first wrong frame, so a shifted
    // tune gives one failure instead of thousands.
    for (std::size_t k = 0; k < count; ++k)
      ASSERT_NEAR(heard[k], samples[from + k] * music.Volume() * headroom, 1e-6f) << "frame " << k << " after " << from;
  }

  AudioMixer& mixer = AudioMixer::Main();
};

TEST_F(AudioManagerTest, StoredSwitchesActThroughTheMixerParameters) {
  // An empty optional leaves the key out of the store, which counts as on. Of the stored values
  // tried only 1 means on; 0 and 2 both mean off.
  struct Case {
    std::optional<int> music, fx;
    bool musicOn, fxOn;
  };
  // The first case is the one the manager wakes up to; Reset() applies each later one.
  AudioManager& manager = Wake();
  for (const Case c : {Case{{}, {}, true, true}, Case{1, 0, true, false}, Case{0, 1, false, true}, Case{2, 2, false, false},
                       Case{{}, {}, true, true}}) {
    SCOPED_TRACE(::testing::Message() << "music " << c.music.value_or(-1) << ", fx " << c.fx.value_or(-1));
    // Removes the previous case's keys; without this the last case would find the stored 2 instead
    // of missing keys.
    Settings::Store().DeleteAll();
    if (c.music) Settings::Store().SetInt(AudioManager::PREF_MUSIC, *c.music);
    if (c.fx) Settings::Store().SetInt(AudioManager::PREF_FX, *c.fx);
    manager.Reset();

    EXPECT_EQ(AudioManager::IsMusicEnabled(), c.musicOn);
    EXPECT_EQ(AudioManager::IsFxEnabled(), c.fxOn);
    EXPECT_EQ(Parameter("musicVolume"), c.musicOn ? AudioManager::VOLUME_ON : AudioManager::VOLUME_OFF);
    EXPECT_EQ(Parameter("fxVolume"), c.fxOn ? AudioManager::VOLUME_ON : AudioManager::VOLUME_OFF);
    const AudioSource& music = *manager.BackgroundMusic();
    EXPECT_EQ(music.Clip().Name(), "Lobby");
    EXPECT_EQ(music.IsPlaying(), c.musicOn);
    EXPECT_EQ(music.Mute(), !c.musicOn);
    // Checks the switch at the output too: with music off the peak must be exactly zero, not
    // merely low.
    EXPECT_EQ(Peak(Listen(mixer, 4800)) > 0.0f, c.musicOn);
    EXPECT_EQ(Settings::Store().HasKey(AudioManager::PREF_MUSIC), c.music.has_value()) << "reading writes nothing";
  }
}

TEST_F(AudioManagerTest, TheMusicLoopsAtNineTenthsThroughTheMusicGroup) {
  AudioManager& manager = Wake();
  const AudioSource& music = *manager.BackgroundMusic();
  EXPECT_TRUE(music.Loop());
  EXPECT_FLOAT_EQ(music.Volume(), 0.9f);
  ASSERT_NE(manager.MusicMixer(), nullptr);
  ASSERT_NE(manager.FxMixer(), nullptr);
  EXPECT_EQ(manager.MusicMixer()->Path(), "Master/Music");
  EXPECT_EQ(manager.FxMixer()->Path(), "Master/Effects");
  EXPECT_EQ(music.OutputAudioMixerGroup(), manager.MusicMixer());
  // Nothing has been pulled from the mixer since the manager woke, so the tune must be heard from
  // its first frame.
  ExpectHeard(music, 0, 512);
}

TEST_F(AudioManagerTest, SwitchingStoresTheSwitchAndAppliesItAtOnce) {
  AudioManager& manager = Wake();
  AudioSource& music = *manager.BackgroundMusic();

  // No frame runs between a setter and its checks, so the store, the mixer parameter, the mute
  // flag and playback must all have changed by the time the call returns.
  manager.SetMusicEnabled(false);
  // The fallback of -1 differs from both stored values, so a switch that was never written fails
  // here instead of reading as off.
  EXPECT_EQ(Settings::Store().GetInt(AudioManager::PREF_MUSIC, -1), 0);
  EXPECT_EQ(Parameter("musicVolume"), -80.0f);
  EXPECT_TRUE(music.Mute());
  EXPECT_FALSE(music.IsPlaying());
  manager.SetMusicEnabled(true);
  EXPECT_EQ(Settings::Store().GetInt(AudioManager::PREF_MUSIC, -1), 1);
  EXPECT_EQ(Parameter("musicVolume"), 0.0f);
  EXPECT_FALSE(music.Mute());
  EXPECT_TRUE(music.IsPlaying());

  manager.SetFxEnabled(false);
  EXPECT_EQ(Settings::Store().GetInt(AudioManager::PREF_FX, -1), 0);
  EXPECT_EQ(Parameter("fxVolume"), -80.0f);
  EXPECT_TRUE(music.IsPlaying()) << "the effects switch leaves the music alone";
  manager.SetFxEnabled(true);
  EXPECT_EQ(Settings::Store().GetInt(AudioManager::PREF_FX, -1), 1);
  EXPECT_EQ(Parameter("fxVolume"), 0.0f);
}

TEST_F(AudioManagerTest, TheStagePlaysTheEquippedTuneAndEveryOtherSceneTheLobby) {
  // Only Main looks at the equipped tune: with nothing stored it plays Classic, and with Lobby
  // stored it plays Lobby. Menu plays Lobby even when Classic is equipped.
  struct Case {
    const char* scene;
    std::optional<std::string> equipped;
    const char* tune;
  };
  AudioManager& manager = Wake();
  for (const Case& c : {Case{"Menu", {}, "Lobby"}, Case{"Main", {}, "Classic"}, Case{"Main", "Lobby", "Lobby"},
                        Case{"Menu", "Classic", "Lobby"}, Case{"Main", "Classic", "Classic"}}) {
    SCOPED_TRACE(::testing::Message() << c.scene << " wearing " << c.equipped.value_or("nothing"));
    // The store has to be ready before Open(), because the tune is chosen when the scene changes.
    if (c.equipped)
      Settings::Store().SetString(Cosmetics::ResourceKey("Music"), *c.equipped);
    else
      Settings::Store().DeleteKey(Cosmetics::ResourceKey("Music"));
    Open(c.scene);
    // Stops the test if another manager took over, since `manager` and the checks below would then
    // refer to the wrong object.
    ASSERT_EQ(AudioManager::Instance(), &manager) << "the manager outlives scene loads";
    EXPECT_EQ(manager.BackgroundMusic()->Clip().Name(), c.tune);
    EXPECT_TRUE(manager.BackgroundMusic()->IsPlaying());
    EXPECT_EQ(manager.LastMusicLoaded(), c.tune);
  }
}

TEST_F(AudioManagerTest, EnteringTheStageStartsItsTuneAndReloadingItKeepsItGoing) {
  AudioManager& manager = Wake();
  Open("Menu");
  const AudioSource& music = *manager.BackgroundMusic();
  // Moves the lobby tune 4800 frames on, so the next check can tell a fresh start of Classic from
  // a position carried over.
  Listen(mixer, 4800);
  Open("Main");
  EXPECT_EQ(music.Clip().Name(), "Classic");
  ExpectHeard(music, 0, 4800);  // from its start
  Open("Main");
  ExpectHeard(music, 4800, 1024);  // where it was
  // Loading the tune that already plays must not restart it: 4800 + 1024 frames have been heard,
  // so the next one is 5824.
  manager.LoadAndMaybePlay("Classic");
  ExpectHeard(music, 5824, 1024);
}

TEST_F(AudioManagerTest, ATuneLoadedWhileMusicIsOffWaitsSilentlyForTheSwitch) {
  // Stored before Wake(), so the manager starts up with music off and has played nothing when the
  // switch comes.
  Settings::Store().SetInt(AudioManager::PREF_MUSIC, 0);
  AudioManager& manager = Wake();
  Open("Main");
  const AudioSource& music = *manager.BackgroundMusic();
  EXPECT_EQ(music.Clip().Name(), "Classic");
  EXPECT_FALSE(music.IsPlaying());
  // The clip was already exchanged while music was off, so the switch has only to start it, and it
  // begins at frame 0.
  manager.SetMusicEnabled(true);
  ExpectHeard(music, 0, 1024);
}

TEST_F(AudioManagerTest, EquippingAMusicItemSwitchesTheTuneAtOnceOtherKindsAreIgnored) {
  AudioManager& manager = Wake();
  Open("Main");
  const AudioSource& music = *manager.BackgroundMusic();
  struct Case {
    std::string itemIdKey;
    const char* resource;
    const char* heard;
  };
  // The item id key alone decides whether an event concerns the music. The first two cases carry
  // Music's resource key and the name of a real tune, yet Classic stays on.
  for (const Case& c : {Case{Cosmetics::ItemIdKey("PlayerSkin"), "Lobby", "Classic"},
                        Case{Cosmetics::ResourceKey("Music"), "Lobby", "Classic"},
                        Case{Cosmetics::ItemIdKey("Music"), "Lobby", "Lobby"},
                        Case{Cosmetics::ItemIdKey("Music"), "Classic", "Classic"}}) {
    SCOPED_TRACE(c.itemIdKey + " -> " + c.resource);
    // The event is handled within the dispatch, so the new clip is checked without running a
    // frame.
    Equip(c.itemIdKey, c.resource);
    EXPECT_EQ(music.Clip().Name(), c.heard);
    EXPECT_TRUE(music.IsPlaying());
  }
  ExpectHeard(music, 0, 1024);  // the tune just equipped, from its start
}

TEST_F(AudioManagerTest, AMissingTuneWarnsAndPlaysNothing) {
  AudioManager& manager = Wake();
  const AudioSource& music = *manager.BackgroundMusic();
  // Joined to the Sounds/Music folder, the last name would lead back to the real Classic tune; it
  // must count as missing all the same.
  for (const char* name : {"NoSuchTune", "", "../Music/Classic"}) {
    SCOPED_TRACE(name);
    // Puts a good tune on first, so each case shows a playing tune being stopped rather than
    // silence left over from the case before.
    Equip(Cosmetics::ItemIdKey("Music"), "Classic");
    testing::LogCapture log;
    Equip(Cosmetics::ItemIdKey("Music"), name);
    EXPECT_TRUE(log.Contains("AudioManager: there is no tune '" + std::string(name) + "'"));
    // A missing tune may warn but must not log an error.
    EXPECT_TRUE(log.AtLeast(LogLevel::Error).empty());
    EXPECT_FALSE(music.Clip().Valid());
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(Peak(Listen(mixer, 1024)), 0.0f);
  }
  Equip(Cosmetics::ItemIdKey("Music"), "Lobby");
  EXPECT_TRUE(music.IsPlaying()) << "a good tune plays again";
}

TEST_F(AudioManagerTest, FadesFollowTheirClocksAndCompleteTheirTasks) {
  // The fade-out keeps real time, so slow motion does not stretch it; the fade-in follows game
  // time. At half speed their midpoints come half a second and a second after the start.
  struct Case {
    // The volumes and the real time each one-second fade takes at half speed. The fade-in ends at
    // full volume, 1.0, not at the 0.9 the music wakes up with.
    bool fadeIn;
    float from, to;
    double realSeconds;
  };
  AudioManager& manager = Wake();
  AudioSource& music = *manager.BackgroundMusic();
  Clock::Main().SetTimeScale(0.5);
  for (const Case c : {Case{false, 0.9f, 0.0f, 1.0}, Case{true, 0.0f, 1.0f, 2.0}}) {
    SCOPED_TRACE(c.fadeIn ? "fade-in" : "fade-out");
    music.SetVolume(c.from);
    Task<bool> fade = c.fadeIn ? manager.FadeinBGM(1.0f) : manager.FadeoutBGM(1.0f);
    world.Play(c.realSeconds / 2, FrameLoop::HEADLESS_STEP);
    // Halfway the volume should be 0.45 for the fade-out and 0.5 for the fade-in. The tolerance
    // allows for steps that do not land exactly on the midpoint.
    EXPECT_NEAR(music.Volume(), (c.from + c.to) / 2, 0.02f);
    EXPECT_FALSE(fade.IsCompleted());
    // The extra 0.05 s carries the clock past the end, after which the volume must equal the
    // target exactly.
    world.Play(c.realSeconds / 2 + 0.05, FrameLoop::HEADLESS_STEP);
    EXPECT_EQ(music.Volume(), c.to);
    ASSERT_TRUE(fade.IsCompleted());
    EXPECT_TRUE(fade.Result());
  }
}

TEST_F(AudioManagerTest, AFadeCutShortCompletesWithFalseAndNoneHangs) {
  AudioManager& manager = Wake();
  AudioSource& music = *manager.BackgroundMusic();
  Task<bool> out = manager.FadeoutBGM(1.0f);
  world.Play(0.25, FrameLoop::HEADLESS_STEP);
  Task<bool> in = manager.FadeinBGM(0.5f);
  // 0.25 + 0.6 = 0.85 s is less than the fade-out's own second, so it can have completed only by
  // being replaced, while the 0.5 s fade-in has had time to finish.
  world.Play(0.6, FrameLoop::HEADLESS_STEP);
  ASSERT_TRUE(out.IsCompleted() && in.IsCompleted());
  EXPECT_FALSE(out.Result()) << "the fade-in took over";
  EXPECT_TRUE(in.Result());
  EXPECT_EQ(music.Volume(), 1.0f);

  {
    testing::LogCapture log;
    // A negative duration is reported in the log and treated as a jump: the volume goes from 1 to
    // 0 and the task still completes with true.
    Task<bool> jump = manager.FadeoutBGM(-1.0f);
    world.Frames(2);
    EXPECT_TRUE(log.Contains("a fade of -1"));
    ASSERT_TRUE(jump.IsCompleted());
    EXPECT_TRUE(jump.Result());
    EXPECT_EQ(music.Volume(), 0.0f);
  }

  Task<bool> lost = manager.FadeoutBGM(1.0f);
  world.Step();
  // Destroys only the audio source, in the middle of a fade; the manager lives on. `music` must
  // not be used from here.
  Object::DestroyImmediate(&music);
  world.Play(0.1, FrameLoop::HEADLESS_STEP);
  ASSERT_TRUE(lost.IsCompleted());
  EXPECT_FALSE(lost.Result()) << "the music went away";
  // With no source left, both fades must hand back tasks that are already complete, since no frame
  // runs before the check. They report true, unlike the fade that lost its source midway.
  for (Task<bool> none : {manager.FadeinBGM(1.0f), manager.FadeoutBGM(1.0f)}) {
    ASSERT_TRUE(none.IsCompleted()) << "nothing to fade";
    EXPECT_TRUE(none.Result());
  }

  testing::LogCapture log;
  manager.LoadAndMaybePlay("Classic");
  manager.HandleMusic();
  EXPECT_TRUE(log.AtLeast(LogLevel::Warning).empty()) << "without music there is nothing to do";
}

TEST_F(AudioManagerTest, OnlyTheFirstManagerPlaysAndAGoneOneHearsNothing) {
  AudioManager& first = Wake();
  // Both counts include the first manager's own listeners, so an unchanged count later means the
  // copy added none, and one less means the first manager removed its own.
  const std::size_t sceneListeners = SceneEvents::ActiveSceneChanged().Count();
  const std::size_t equipListeners = Svc::Get<Events>().ListenerCount<CosmeticEquipEvent>();
  testing::LogCapture log;
  // The component wakes inside AddComponent, so the warning can be checked on the next line.
  AudioManager& second = GameObject::Create("AudioManager (copy)").AddComponent<AudioManager>();
  EXPECT_TRUE(log.Contains("A second AudioManager woke up"));
  EXPECT_EQ(AudioManager::Instance(), &first);
  EXPECT_EQ(second.BackgroundMusic(), nullptr);
  EXPECT_EQ(SceneEvents::ActiveSceneChanged().Count(), sceneListeners) << "the copy stays out";
  EXPECT_EQ(Svc::Get<Events>().ListenerCount<CosmeticEquipEvent>(), equipListeners);
  Open("Main");
  EXPECT_EQ(mixer.PlayingVoiceCount(), 1u) << "one tune, not two";

  // The copy does not move up when the first manager goes: the instance becomes null. `first` must
  // not be used from here.
  Object::DestroyImmediate(&first.GetGameObject());
  EXPECT_EQ(AudioManager::Instance(), nullptr);
  EXPECT_EQ(SceneEvents::ActiveSceneChanged().Count(), sceneListeners - 1);
  EXPECT_EQ(Svc::Get<Events>().ListenerCount<CosmeticEquipEvent>(), equipListeners - 1);
  // No check follows these two calls. They are here because a listener left behind would now be
  // called on a destroyed manager.
  Equip(Cosmetics::ItemIdKey("Music"), "Lobby");
  Open("Menu");
}

}  // namespace
}  // namespace hopscape
