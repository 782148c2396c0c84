/*
 * Taps real toggles on a panel and checks that they, the settings store and the mixer parameters
 * agree. The fixture installs an empty in-memory store and builds the panel hidden, so a test can
 * wake a manager and fill the store before Show(true) makes the controls read the switches. The
 * last test leaves the manager out to see how a flip is refused.
 */
#include "cosmetics/AudioControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "cosmetics/AudioManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIInput.h"
#include "support/LogCapture.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

constexpr Vector2 MusicAt{150, 150};
constexpr Vector2 FxAt{450, 150};

class AudioControlsTest : public testing::UIStage {
 protected:
  AudioControlsTest() {
    Settings::Install(std::make_unique<MemorySettingsStore>());
    // Built hidden and shown later, as a menu panel is.
    RectTransform& panel = Element("AudioControls", {0, 0}, {600, 300});
    panel.GetGameObject().SetActive(false);
    controls = &panel.GetGameObject().AddComponent<AudioControls>();
    controls->MusicToggle = MakeToggle(panel, "Music", MusicAt);
    controls->FxToggle = MakeToggle(panel, "Fx", FxAt);
  }

  // Places the 100 by 100 square by its corner, so that a tap on the given center lands in it:
  // MusicAt at 150, 150 gives a corner at 100, 100.
  static Toggle* MakeToggle(RectTransform& panel, const char* name, Vector2 center) {
    RectTransform& rect = Element(name, panel, center - Vector2{50, 50}, {100, 100});
    rect.GetGameObject().AddComponent<Image>();
    return &rect.GetGameObject().AddComponent<Toggle>();
  }
  static AudioManager& WakeManager() { return GameObject::Create("AudioManager").AddComponent<AudioManager>(); }
  void Show(bool shown) { controls->GetGameObject().SetActive(shown); }
  void Tap(Vector2 at) {
    UIInput::Current().Tap(at);
    world.Step();
  }
  static float Parameter(std::string_view name) {
    // A level that neither switch state uses, so a failed lookup cannot pass for a real reading.
    float db = 1234.0f;
    EXPECT_TRUE(AudioMixer::Main().GetFloat(name, db)) << name;
    return db;
  }

  AudioControls* controls = nullptr;
};

TEST_F(AudioControlsTest, ShowingTheControlsShowsTheStoredSwitchesWithoutWritingThem) {
  WakeManager();
  struct Case {
    std::optional<int> music, fx;
    bool musicOn, fxOn;
  };
  // Nothing stored counts as on, and so does 1; 0 and the out-of-range 2 both count as off.
  for (const Case c : {Case{{}, {}, true, true}, Case{0, 1, false, true}, Case{1, 2, true, false}}) {
    SCOPED_TRACE(::testing::Message() << "music " << c.music.value_or(-1) << ", fx " << c.fx.value_or(-1));
    // The controls read the store on being shown, so they are hidden while its contents change.
    Show(false);
    Settings::Store().DeleteAll();
    if (c.music) Settings::Store().SetInt(AudioManager::PREF_MUSIC, *c.music);
    if (c.fx) Settings::Store().SetInt(AudioManager::PREF_FX, *c.fx);
    Show(true);
    EXPECT_EQ(controls->MusicToggle->IsOn(), c.musicOn);
    EXPECT_EQ(controls->FxToggle->IsOn(), c.fxOn);
    EXPECT_EQ(Settings::Store().HasKey(AudioManager::PREF_MUSIC), c.music.has_value());
    EXPECT_EQ(Settings::Store().HasKey(AudioManager::PREF_FX), c.fx.has_value());
  }
}

TEST_F(AudioControlsTest, FlippingAToggleSwitchesTheManager) {
  WakeManager();
  Show(true);
  struct Case {
    Vector2 at;
    std::string_view key, parameter;
  };
  for (const Case& c : {Case{MusicAt, AudioManager::PREF_MUSIC, "musicVolume"}, Case{FxAt, AudioManager::PREF_FX, "fxVolume"}}) {
    SCOPED_TRACE(c.key);
    Tap(c.at);
    // The store starts empty and both toggles start on, so the first tap writes 0 and the second
    // 1. The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Settings::Store().GetInt(c.key, -1), 0);
    EXPECT_EQ(Parameter(c.parameter), AudioManager::VOLUME_OFF);
    Tap(c.at);
    EXPECT_EQ(Settings::Store().GetInt(c.key, -1), 1);
    EXPECT_EQ(Parameter(c.parameter), AudioManager::VOLUME_ON);
  }
}

TEST_F(AudioControlsTest, HiddenControlsLetGoAndReadTheSwitchesAgainWhenShown) {
  AudioManager& manager = WakeManager();
  Show(true);
  Show(false);
  manager.SetMusicEnabled(false);  // from the other screen's pair
  controls->FxToggle->SetIsOn(false);
  EXPECT_TRUE(AudioManager::IsFxEnabled()) << "hidden controls change nothing";
  Show(true);
  EXPECT_FALSE(controls->MusicToggle->IsOn());
  // The toggle was turned off while hidden, but that never reached the store, so showing it brings
  // back the on state.
  EXPECT_TRUE(controls->FxToggle->IsOn());
  EXPECT_EQ(controls->MusicToggle->OnValueChanged().ListenerCount(), 1u) << "bound once however often shown";
}

TEST_F(AudioControlsTest, WithoutAManagerAFlipWarnsAndTheToggleGoesBack) {
  Show(true);
  testing::LogCapture log;
  Tap(MusicAt);
  EXPECT_TRUE(log.Contains("AudioControls: no audio manager to switch the music"));
  // The tap turned the toggle off; with no manager to take the change it must return to on, and
  // nothing may be stored.
  EXPECT_TRUE(controls->MusicToggle->IsOn());
  EXPECT_FALSE(Settings::Store().HasKey(AudioManager::PREF_MUSIC));
}

}  // namespace
}  // namespace hopscape
