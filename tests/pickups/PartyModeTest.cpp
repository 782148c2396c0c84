// PartyMode dresses an element up while enabled and leaves it as it was when disabled.

#include <gtest/gtest.h>

#include "pickups/PartyMode.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace hopscape::testing {
namespace {

constexpr Color TEXT_COLOR{0.2f, 0.4f, 0.6f, 1};
// Scale and angle both differ from a fresh transform's 1 and 0, so a party mode that reset to
// those instead of the remembered values would fail.
constexpr Vector3 START_SCALE{1.5f, 1.5f, 1};
constexpr Vector3 START_ANGLES{0, 0, 10};

class PartyModeTest : public WorldTest {
 protected:
  PartyModeTest() {
    element = &CreateUIObject("Badge");
    element->GetTransform().SetLocalScale(START_SCALE);
    element->GetTransform().SetLocalEulerAngles(START_ANGLES);
    text = &element->AddComponent<Text>();
    text->SetColor(TEXT_COLOR);
  }

  /// A disabled party mode on the element, to be set up and then enabled.
  PartyMode& AddParty() {
    PartyMode& party = element->AddComponent<PartyMode>();
    party.SetEnabled(false);
    party.Text = text;
    return party;
  }

  // Scale and colour must match exactly. The rotation is compared by the angle between the two,
  // which allows for rounding in the quaternions.
  void ExpectAsItWas() const {
    const Transform& t = element->GetTransform();
    EXPECT_EQ(t.LocalScale(), START_SCALE);
    EXPECT_LT(Angle(t.LocalRotation(), Quaternion::Euler(START_ANGLES)), 1e-3f);
    EXPECT_EQ(text->GetColor(), TEXT_COLOR);
  }

  GameObject* element = nullptr;
  Text* text = nullptr;
};

// An amount alone does nothing: rotation and scale are set here, but their durations, the colour
// rate and the knocks are left as they were.
TEST_F(PartyModeTest, AllZeroChangesNothing) {
  PartyMode& party = AddParty();
  party.Rotation = {0, 0, 30};
  party.Scale = 2;
  party.SetEnabled(true);
  world.Play(3);
  ExpectAsItWas();
  EXPECT_FALSE(Tweens::IsTweening(*element));
}

TEST_F(PartyModeTest, EachEffectChangesTheElementAndDisablingRestoresIt) {
  struct Case {
    const char* Name;
    void (*Set)(PartyMode&);
  };
  const Case cases[] = {
      {"swing", [](PartyMode& p) { p.Rotation = {0, 0, 30}, p.RotationDuration = 0.5f; }},
      {"pulse", [](PartyMode& p) { p.Scale = 1.4f, p.ScaleDuration = 0.5f; }},
      {"colours", [](PartyMode& p) { p.ColorRate = 2; }},
      {"knocks", [](PartyMode& p) { p.KnockFrequency = 0.2f, p.KnockGap = 0.1f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PartyMode& party = AddParty();
    c.Set(party);
    party.SetEnabled(true);
    // Halfway through the 0.5 s swing and pulse, and 0.05 s into the first knock, which starts at
    // 0.2 s.
    world.Play(0.25, 1.0 / 60);
    const Transform& t = element->GetTransform();
    // Each case moves a different property, so one difference among the three is enough.
    const bool changed = t.LocalScale() != START_SCALE || Angle(t.LocalRotation(), Quaternion::Euler(START_ANGLES)) > 1e-3f ||
                         text->GetColor() != TEXT_COLOR;
    EXPECT_TRUE(changed) << "a party should show";
    party.SetEnabled(false);
    ExpectAsItWas();
    // A tween left running would write to the element again during this second, after the restore
    // had looked right.
    world.Play(1);
    ExpectAsItWas();
    // Takes the party mode off so that the next case has the element to itself.
    Object::DestroyImmediate(&party);
  }
}

TEST_F(PartyModeTest, DisablingMidKnockLeavesTheRememberedShape) {
  PartyMode& party = AddParty();
  // The swing runs along with the knocks, so disabling has to undo two effects at once.
  party.Rotation = {0, 0, 20};
  party.RotationDuration = 1;
  party.KnockFrequency = 0.5f;
  party.KnockGap = 0.2f;
  party.HorizontalKnockScale = {2, 0.5f, 1};
  party.SetEnabled(true);
  world.Play(0.55, 1.0 / 60);  // 0.05 s into the first squash
  // Makes sure the squash really is under way; otherwise the restore below would prove nothing.
  ASSERT_NE(element->GetTransform().LocalScale(), START_SCALE);
  party.SetEnabled(false);
  ExpectAsItWas();
  world.Play(1, 1.0 / 60);
  ExpectAsItWas();
  EXPECT_FALSE(Tweens::IsTweening(*element)) << "the knock is over for good";

  party.SetEnabled(true);  // and it parties again from the same shape
  // The wait for the first knock starts over on enabling, so the same 0.55 s lands in a squash
  // again.
  world.Play(0.55, 1.0 / 60);
  EXPECT_NE(element->GetTransform().LocalScale(), START_SCALE);
}

}  // namespace
}  // namespace hopscape::testing
