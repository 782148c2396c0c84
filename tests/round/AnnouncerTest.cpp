/*
 * Checks the short texts that pop up on the canvas, grow, fade and fly off, together with the
 * chimes that go with them. An Announcer takes copies of its text template from the HyperPool,
 * parents them under itself and speeds up those already on show; after 1.5 s of game time a copy
 * returns to the pool for reuse. The tests step the world clock by exact amounts and read alpha,
 * scale, position and colour in between. The templates and the pool have to be in place before the
 * first announcement, which the fixture constructor sees to.
 */
#include "round/Announcer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/AnnouncerTemplates.h"
#include "core/HyperPool.h"
#include "core/PooledObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/AnnouncerText.h"
#include "support/AudioProbe.h"
#include "support/LogCapture.h"
#include "support/UIStage.h"

namespace hopscape {

// Gives the tests the random start of a text's rainbow. It stands outside the unnamed namespace so
// that a declaration in another file can refer to this same type.
struct AnnouncerTextTestAccess {
  static float Seed(const AnnouncerText& t) { return t._seed; }
};

namespace {

const Color Red{1, 0, 0, 1};

// Hue in [0, 1) of a colour, by the textbook formula, to check the rainbow without the game's code.
float HueOf(const Color& c) {
  const float high = std::max({c.r, c.g, c.b});
  const float low = std::min({c.r, c.g, c.b});
  const float span = high - low;
  // A grey has no hue, and returning here also avoids dividing by a zero span below.
  if (span <= 0) return 0;
  float sixths;
  // The strongest channel picks the third of the wheel. For red, adding 6 before the fmod keeps
  // the result from going negative: (1, 0, 0.5) gives -0.5 + 6 = 5.5 sixths, a hue of about 0.917.
  if (high == c.r)
    sixths = std::fmod((c.g - c.b) / span + 6.0f, 6.0f);
  else if (high == c.g)
    sixths = (c.b - c.r) / span + 2.0f;
  else
    sixths = (c.r - c.g) / span + 4.0f;
  return sixths / 6.0f;
}

// Distance between two hues on the colour wheel.
float HueDistance(float a, float b) {
  // The shorter way round counts: 0.95 and 0.05 differ by 0.9 directly but by 0.1 across the wrap
  // at 1.
  const float d = std::fabs(a - b);
  return std::min(d, 1.0f - d);
}

float TiltOf(const AnnouncerText& t) {
  // Euler angles may come back as 0 to 360, so a lean of -10 degrees read as 350 is folded back to
  // -10 for the range checks.
  float z = t.GetTransform().LocalEulerAngles().z;
  return z > 180 ? z - 360 : z;
}

// Sets up a canvas with one announcer and a pool, and offers helpers that look at the texts from
// outside, through their transforms and components. The announcer starts without chimes; tests
// that need them call AddChimes first.
class AnnouncerTest : public testing::UIStage {
 protected:
  AnnouncerTest() {
    // Registration comes before the Find below, which looks the text template up by its path.
    content::RegisterAnnouncerTemplates();
    GameObject::Create("HyperPool").AddComponent<HyperPool>();
    GameObject& object = CreateUIObject("Announcer", &CanvasRect());
    // The announcer sits away from the canvas centre, so a text at anchored position (0, 0) is
    // placed relative to its parent.
    RectTransform::Of(object)->SetAnchoredPosition({300, -200});
    announcer = &object.AddComponent<Announcer>();
    announcer->TextResource = Templates::Find(content::ANNOUNCER_TEXT_PATH);
  }

  void AddChimes(int count) {
    for (int i = 0; i < count; ++i) {
      auto& chime = GameObject::Create("Chime " + std::to_string(i)).AddComponent<AudioSource>();
      chime.SetClip(testing::Constant(0.25f, AUDIO_SAMPLE_RATE, "chime"));
      chimes.push_back(&chime);
      // The same source is kept in both lists, so an index passed to Announce matches the index
      // PlayingChime reports.
      announcer->Chimes.emplace_back(&chime);
    }
  }
  // Index of the one chime playing; -1 for none, -2 for more than one.
  int PlayingChime() const {
    int playing = -1;
    for (std::size_t i = 0; i < chimes.size(); ++i)
      if (chimes[i]->IsPlaying()) playing = playing == -1 ? static_cast<int>(i) : -2;
    return playing;
  }

  // The texts on show under the announcer, oldest first.
  std::vector<AnnouncerText*> Showing() const {
    std::vector<AnnouncerText*> out;
    Transform& parent = announcer->GetTransform();
    // Children are read in sibling order, which is also the drawing order, so the last entry is
    // the text drawn on top.
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
      GameObject& child = parent.GetChild(i)->GetGameObject();
      if (auto* t = child.GetComponent<AnnouncerText>(); t && child.ActiveInHierarchy()) out.push_back(t);
    }
    return out;
  }
  bool IsShowing(const AnnouncerText& t) const {
    const auto showing = Showing();
    return std::find(showing.begin(), showing.end(), &t) != showing.end();
  }
  AnnouncerText& Announce(const std::string& text, float intensity = 1) {
    // Passes -1 to stay silent. The text must not be empty, because an empty one adds nothing to
    // show and the last entry returned below would not be the new text.
    announcer->Announce(text, intensity, -1);
    auto showing = Showing();
    EXPECT_FALSE(showing.empty()) << text;
    return *showing.back();
  }

  static float Alpha(const AnnouncerText& t) { return t.Group->Alpha(); }
  static Vector2 Position(const AnnouncerText& t) { return RectTransform::Of(t.GetGameObject())->AnchoredPosition(); }
  static float Scale(const AnnouncerText& t) { return t.GetTransform().LocalScale().x; }

  Announcer* announcer = nullptr;
  std::vector<AudioSource*> chimes;
};

TEST_F(AnnouncerTest, IsTheStageSingletonWhileItLives) {
  EXPECT_EQ(Announcer::Instance(), announcer);
  // Destroys at once instead of at the end of a frame, so the singleton must be cleared by the
  // next line.
  Object::DestroyImmediate(&announcer->GetGameObject());
  EXPECT_EQ(Announcer::Instance(), nullptr);
}

TEST_F(AnnouncerTest, AnEmptyTextShowsNothingPlaysNoChimeAndLeavesTheOthersAlone) {
  AddChimes(3);
  AnnouncerText& wow = Announce("wow");
  world.Play(0.25);
  // Both overloads get a valid chime index, so the silence checked below comes from the empty text
  // alone.
  announcer->Announce("", 5, 1);
  announcer->Announce("", Red, 5, 0);
  EXPECT_EQ(Showing().size(), 1u);
  EXPECT_EQ(PlayingChime(), -1);
  // The first text is now 1.25 s old, inside its 1.5 s flight. Had the empty calls hurried it at
  // 0.25 s, it would have left by 0.75 s.
  world.Play(1.0);
  EXPECT_TRUE(IsShowing(wow)) << "an empty announcement must not hurry the others off";
}

TEST_F(AnnouncerTest, ChimeIndexIsClampedToTheChimesThereAreAndMinusOnePlaysNone) {
  struct Case {
    int Index;
    int Expected;
  };
  AddChimes(3);
  // Only -1 means silence. Other indexes are clamped to 0..2 here, so 10 plays the last chime and
  // -4 the first.
  for (const Case c : {Case{-1, -1}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{10, 2}, Case{-4, 0}}) {
    SCOPED_TRACE(c.Index);
    // Stops chimes still sounding from the case before, which would otherwise be counted as a
    // second one playing.
    for (AudioSource* chime : chimes) chime->Stop();
    announcer->Announce("much bounce", 3, c.Index);
    EXPECT_EQ(PlayingChime(), c.Expected);
  }
}

TEST_F(AnnouncerTest, WithoutChimesAnnouncementsStillShow) {
  // With an empty list there is no valid index to clamp to, so 6 must be ignored without reading
  // the list.
  announcer->Announce("rly good", 7, 6);
  EXPECT_EQ(Showing().size(), 1u);
}

TEST_F(AnnouncerTest, ATextComesFromThePoolAtTheAnnouncersCentreWithItsWordsIntensityAndColour) {
  announcer->Announce("so stomp", Red, 4, -1);
  const auto showing = Showing();
  ASSERT_EQ(showing.size(), 1u);
  const AnnouncerText& t = *showing[0];
  EXPECT_NE(t.GetComponent<PooledObject>(), nullptr) << "texts are pooled copies";
  EXPECT_EQ(Position(t), (Vector2{0, 0}));
  EXPECT_EQ(t.Intensity, 4);
  EXPECT_EQ(t.Color, Red);
  EXPECT_EQ(t.Text->GetText(), "so stomp");
  EXPECT_EQ(t.Text->GetColor(), Red) << "the caller's colour shows until the first frame";

  announcer->Announce("very jump", 6, -1);
  EXPECT_EQ(Showing().back()->Color, Color::White()) << "the short form announces in white";
}

TEST_F(AnnouncerTest, ATextThatFlewOffGoesBackToThePoolAndIsUsedAgain) {
  AnnouncerText& first = Announce("wow");
  // Stops a quarter second short of the 1.5 s flight, so the next step tells apart a text that
  // leaves on time from one that leaves early.
  world.Play(1.25);
  ASSERT_TRUE(IsShowing(first));
  world.Play(0.25);
  EXPECT_FALSE(IsShowing(first));
  EXPECT_FALSE(first.GetGameObject().ActiveSelf());
  EXPECT_NE(first.GetTransform().Parent(), &announcer->GetTransform()) << "back under its pool";

  AnnouncerText& second = Announce("oh wow");
  // The same address proves reuse. The checks that follow then show that position, alpha and age
  // are reset, since this copy last ended faded out and far from the centre.
  EXPECT_EQ(&second, &first);
  EXPECT_EQ(Position(second), (Vector2{0, 0})) << "placed afresh, not where it flew to";
  EXPECT_EQ(Alpha(second), AnnouncerText::START_ALPHA);
  world.Play(1.5);
  EXPECT_FALSE(IsShowing(second)) << "the reused copy flies a full flight again";
}

TEST_F(AnnouncerTest, AFlightHoldsGrowsThenFadesAndDriftsAlongItsTilt) {
  AnnouncerText& t = Announce("omg lol", 3);  // k = 0.2
  const float tilt = TiltOf(t);
  // The text's own up direction: (0, 1) turned counterclockwise by the tilt, with degrees
  // converted to radians. A tilt of 0 gives (0, 1).
  const Vector2 up{-std::sin(tilt * std::numbers::pi_v<float> / 180), std::cos(tilt * std::numbers::pi_v<float> / 180)};
  EXPECT_EQ(Alpha(t), AnnouncerText::START_ALPHA);
  EXPECT_NEAR(Scale(t), 0.7f, 1e-6);

  world.Play(0.25);
  // Growth ends at 0.25 s, with the scale going from 0.5 + k to 1 + k, here 0.7 to 1.2, while the
  // alpha still holds.
  EXPECT_NEAR(Scale(t), 1.2f, 1e-6);
  EXPECT_EQ(Alpha(t), AnnouncerText::START_ALPHA);

  world.Play(0.25);  // 0.5 s: the hold is over, nothing has moved yet
  EXPECT_EQ(Alpha(t), AnnouncerText::START_ALPHA);
  EXPECT_EQ(Position(t), (Vector2{0, 0}));

  world.Play(0.5);  // 1.0 s: half way through the fade and the flight
  EXPECT_GT(Alpha(t), 0.0f);
  EXPECT_LT(Alpha(t), AnnouncerText::START_ALPHA);
  const Vector2 p = Position(t);
  // The dot product with the unit vector gives the distance flown along the tilt. The cross
  // product below is the sideways drift, which must be zero.
  const float along = p.x * up.x + p.y * up.y;
  EXPECT_NEAR(p.x * up.y - p.y * up.x, 0.0f, 1e-3) << "off along its own up";
  EXPECT_GT(along, 0.0f);
  EXPECT_LT(along, 50.0f) << "easing in: slow at first";
  EXPECT_NEAR(Scale(t), 1.2f, 1e-6);

  world.Play(0.5);  // 1.5 s
  EXPECT_FALSE(IsShowing(t));
  // The copy is back in the pool but not destroyed, so its final alpha and position can still be
  // read through the same reference.
  EXPECT_EQ(Alpha(t), 0.0f);
  const Vector2 end = Position(t);
  EXPECT_NEAR(end.x, up.x * AnnouncerText::FLY_DISTANCE, 1e-3);
  EXPECT_NEAR(end.y, up.y * AnnouncerText::FLY_DISTANCE, 1e-3);
}

TEST_F(AnnouncerTest, IntensitySetsTheSizesAndFromFiveTheOutline) {
  struct Case {
    float Intensity;
    float StartScale;
    float EndScale;
    bool Outlined;
  };
  // Start scale is 0.5 + (intensity - 1) / 10 and end scale is 0.5 more: 4.9 gives 0.89 and 1.39.
  // The values 4.9 and 5 sit on either side of the outline threshold.
  for (const Case c : {Case{1, 0.5f, 1.0f, false}, Case{4.9f, 0.89f, 1.39f, false}, Case{5, 0.9f, 1.4f, true},
                       Case{9, 1.3f, 1.8f, true}}) {
    SCOPED_TRACE(c.Intensity);
    AnnouncerText& t = Announce("doge happy", c.Intensity);
    EXPECT_NEAR(Scale(t), c.StartScale, 1e-5);
    EXPECT_EQ(t.Text->OutlineWidth() > 0, c.Outlined);
    world.Play(0.25);
    EXPECT_NEAR(Scale(t), c.EndScale, 1e-5);
    // Completes the 1.5 s flight, so the next case begins with an empty stage and no older text to
    // hurry.
    world.Play(1.25);
    ASSERT_FALSE(IsShowing(t));
  }
}

TEST_F(AnnouncerTest, TiltsAndRainbowSeedsAreDrawnAtRandomWithinTheirRanges) {
  std::vector<float> tilts, seeds;
  for (int i = 0; i < 20; ++i) {
    AnnouncerText& t = Announce("wow");
    tilts.push_back(TiltOf(t));
    seeds.push_back(AnnouncerTextTestAccess::Seed(t));
    // Letting each text finish sends it back to the pool, so later draws also prove that a reused
    // copy gets a new tilt and seed.
    world.Play(1.5);
  }
  for (float tilt : tilts) {
    // The small margin allows for rounding when the angle is read back from the rotation.
    EXPECT_GE(tilt, -AnnouncerText::MAX_TILT_DEGREES - 1e-4f);
    EXPECT_LE(tilt, AnnouncerText::MAX_TILT_DEGREES + 1e-4f);
  }
  for (float seed : seeds) {
    EXPECT_GE(seed, 0.0f);
    EXPECT_LT(seed, 1.0f);
  }
  // A spread above these limits rules out a tilt or seed that is fixed or drawn just once.
  EXPECT_GT(std::ranges::max(tilts) - std::ranges::min(tilts), 1.0f);
  EXPECT_GT(std::ranges::max(seeds) - std::ranges::min(seeds), 0.1f);
}

TEST_F(AnnouncerTest, FromItsFirstFrameTheTextCyclesThroughTheRainbowWithGameTime) {
  world.Play(0.3);  // the cycle follows the game clock, not the text's own age
  announcer->Announce("Mash potato", Red, 2, -1);
  AnnouncerText& t = *Showing().back();
  const float seed = AnnouncerTextTestAccess::Seed(t);
  // Seven frames of 0.2 s come to 1.4 s, which keeps the text inside its 1.5 s flight while the
  // hue goes more than once round the wheel.
  for (int frame = 0; frame < 7; ++frame) {
    world.Step(0.2);
    SCOPED_TRACE(Clock::Main().GameTime());
    const Color c = t.Text->GetColor();
    // In HSV the largest channel equals the value and the smallest equals value * (1 -
    // saturation), so these two checks fix both without knowing the hue.
    EXPECT_NEAR(std::max({c.r, c.g, c.b}), AnnouncerText::RAINBOW_VALUE, 1e-5);
    EXPECT_NEAR(std::min({c.r, c.g, c.b}), AnnouncerText::RAINBOW_VALUE * (1 - AnnouncerText::RAINBOW_SATURATION),
                1e-5);
    // The hue makes one turn per second of game time: a seed of 0.9 at 0.5 s gives 1.4, which
    // wraps to 0.4.
    const float expected = static_cast<float>(std::fmod(seed + Clock::Main().GameTime(), 1.0));
    EXPECT_LT(HueDistance(HueOf(c), expected), 1e-4);
  }
}

TEST_F(AnnouncerTest, ANewAnnouncementMakesTheTextsOnShowFinishAtDoubleSpeed) {
  struct Case {
    double FirstAge;   // seconds the first text has flown when the second arrives
    double Remaining;  // seconds it has left afterwards
  };
  // Still holding: its fade and flight start at once with half their second. Half way through:
  // its last half second takes a quarter.
  for (const Case c : {Case{0.25, 0.5}, Case{1.0, 0.25}}) {
    SCOPED_TRACE(c.FirstAge);
    AnnouncerText& first = Announce("wow");
    world.Play(c.FirstAge);
    const float alphaBefore = Alpha(first);
    AnnouncerText& second = Announce("oh wow", 2);
    world.Play(c.Remaining / 2);
    EXPECT_LT(Alpha(first), alphaBefore) << "the fade runs";
    EXPECT_TRUE(IsShowing(first));
    world.Play(c.Remaining / 2);
    EXPECT_FALSE(IsShowing(first));
    EXPECT_TRUE(IsShowing(second));
    // Brings the second text to 1.375 s in both cases: 0.5 + 0.875 or 0.25 + 1.125. The last 0.125
    // s then ends its normal 1.5 s flight.
    world.Play(1.5 - c.Remaining - 0.125);
    EXPECT_TRUE(IsShowing(second)) << "the newest text keeps its own pace";
    world.Play(0.125);
    EXPECT_FALSE(IsShowing(second));
  }
}

TEST_F(AnnouncerTest, TheNewestIsDrawnOverTheOlderOnesWhichStepBack) {
  // Texts come back from the pool in whatever order they went: each round the newest must still
  // be the last drawn, and an older one still holding drops back to half its alpha.
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    announcer->Announce("older " + std::to_string(round), 1, -1);
    // At 0.1 s the older text is still in its hold at full start alpha, so the drop checked below
    // comes from the newer announcement.
    world.Play(0.1);
    announcer->Announce("newer " + std::to_string(round), 1, -1);
    std::vector<std::string> order;
    for (const AnnouncerText* t : Showing()) order.push_back(t->Text->GetText());
    ASSERT_EQ(order, (std::vector<std::string>{"older " + std::to_string(round), "newer " + std::to_string(round)}));
    EXPECT_LE(Alpha(*Showing().front()), AnnouncerText::PUSHED_BACK_ALPHA);
    EXPECT_FLOAT_EQ(Alpha(*Showing().back()), AnnouncerText::START_ALPHA);
    // Longer than a whole flight, so both copies are back in the pool before the next round takes
    // them out again.
    world.Play(2.0);
    EXPECT_TRUE(Showing().empty());
  }
}

TEST_F(AnnouncerTest, AStoppedGameClockFreezesTheTexts) {
  AnnouncerText& t = Announce("Random mode!", 6);
  world.Play(1.0);
  const float alpha = Alpha(t);
  const Vector2 position = Position(t);
  const Color color = t.Text->GetColor();
  // With the scale at 0 the world still steps, but game time stands still, so the five seconds
  // below add nothing to the text's age.
  Clock::Main().SetTimeScale(0);
  world.Play(5.0);
  EXPECT_TRUE(IsShowing(t));
  EXPECT_EQ(Alpha(t), alpha);
  EXPECT_EQ(Position(t), position);
  EXPECT_EQ(t.Text->GetColor(), color);
  Clock::Main().SetTimeScale(1);
  // The flight resumes from 1.0 s, and this half second completes it. Had the pause counted, the
  // text would have left earlier.
  world.Play(0.5);
  EXPECT_FALSE(IsShowing(t));
}

TEST_F(AnnouncerTest, AMissingTemplateOrPoolIsReportedAndTheChimeStillPlays) {
  AddChimes(1);
  testing::LogCapture log;
  announcer->TextResource = nullptr;
  announcer->Announce("wow", 1, 0);
  EXPECT_TRUE(log.Contains("no TextResource"));
  EXPECT_TRUE(Showing().empty());
  EXPECT_EQ(PlayingChime(), 0);

  // The template is put back first, so the missing pool is the one remaining reason for the second
  // report.
  announcer->TextResource = Templates::Find(content::ANNOUNCER_TEXT_PATH);
  Object::DestroyImmediate(&HyperPool::Instance()->GetGameObject());
  announcer->Announce("wow", 1, -1);
  EXPECT_TRUE(log.Contains("no HyperPool"));
  EXPECT_TRUE(Showing().empty());
}

TEST_F(AnnouncerTest, ATemplateWithoutAnAnnouncerTextIsReportedAndShowsNothing) {
  testing::LogCapture log;
  // This template has a plain Text in a child but no AnnouncerText, so a copy can be made yet
  // cannot be used as an announcement.
  announcer->TextResource = &Templates::Register("Tests/Announcer/PlainLabel", [](GameObject& root) {
    CreateUIObject("Text", &root.GetTransform()).AddComponent<Text>();
  });
  announcer->Announce("wow", 1, -1);
  EXPECT_TRUE(log.Contains("makes no AnnouncerText"));
  EXPECT_TRUE(Showing().empty());
}

}  // namespace
}  // namespace hopscape
