/*
 * Tests how accessories are worn, take damage, get knocked off and return to their pool. The
 * fixture builds a goat with a hat slot and a shades slot, puts the Accessorizer above them and
 * records its attach and detach notifications in a Trace, so tests can compare the exact order of
 * events. Register turns a short definition into a template, and the slots attach pooled copies of
 * it. A returned copy stays in memory as an inactive object, so the pointers the tests hold remain
 * readable after a detach.
 */
#include "cosmetics/Accessorizer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/HyperPool.h"
#include "cosmetics/Accessory.h"
#include "cosmetics/AccessorySlot.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

struct AccessoryDef {
  std::string Id;
  int Health = 10;
  int Buff = 0;
  bool Absorbs = true;
  bool Physics = false;
  // When set, a copy of this template takes the slot once the accessory is used up or expires.
  const Template* Replacement = nullptr;
  std::string SortingLayer = "Default";
};

/// Writes "+id" / "+id(r)" for attachments (r: marked as a replacement) and "-id" for detachments.
struct Trace {
  std::vector<std::string> Lines;
  void Attached(const AccessorySlotChange& c) {
    // The replacement mark is read at the moment of the notification, so a mark set only
    // afterwards would be missing from the line.
    Lines.push_back("+" + c.Accessory->UniqueId + (c.Accessory->IsReplacement ? "(r)" : ""));
  }
  void Detached(const AccessorySlotChange& c) { Lines.push_back("-" + c.Accessory->UniqueId); }
};

class AccessorizerTest : public testing::WorldTest {
 protected:
  AccessorizerTest() {
    // The pool is created before any slot is used, since attaching draws its copies from there.
    GameObject::Create("HyperPool").AddComponent<HyperPool>();
    auto& goat = GameObject::Create("Goat");
    goat.SetLayer(Layers::PLAYER);
    hatSlot = &AddSlot(goat, "HatSlot", AccessorySlotType::Hat);
    shadesSlot = &AddSlot(goat, "ShadesSlot", AccessorySlotType::Shades);
    // This is added after both slots because slots that appear later stay unknown until
    // RefreshSlots runs.
    accessorizer = &goat.AddComponent<Accessorizer>();
    accessorizer->OnAccessoryAttached.Add(Listener<AccessorySlotChange>::Of<&Trace::Attached>(&trace));
    accessorizer->OnAccessoryDetached.Add(Listener<AccessorySlotChange>::Of<&Trace::Detached>(&trace));
    material = &Material::Create("Accessory");
  }

  static AccessorySlot& AddSlot(GameObject& owner, const char* name, AccessorySlotType type) {
    auto& point = GameObject::Create(name, &owner.GetTransform());
    // The slot takes its owner's layer, and a worn accessory is in turn expected on that layer.
    point.SetLayer(owner.Layer());
    auto& slot = point.AddComponent<AccessorySlot>();
    slot.Type = type;
    return slot;
  }

  const Template& Register(const AccessoryDef& def) {
    // A local copy lets the builder capture the pointer itself instead of the fixture, which is
    // gone once the test ends while the template stays registered.
    Material* m = material;
    // The counter keeps two definitions with the same Id apart within a test: two caps become
    // "cap1" and "cap2", separate templates whose accessories share the id "cap".
    return Templates::Register("Tests/Accessories/" + def.Id + std::to_string(++_registered),
                               [def, m](GameObject& root) {
                                 auto& a = root.AddComponent<Accessory>();
                                 a.UniqueId = def.Id;
                                 a.MaxHealth = def.Health;
                                 a.AttackBuff = def.Buff;
                                 a.AbsorbsDamage = def.Absorbs;
                                 a.ReplacementAccessory = def.Replacement;
                                 auto& sprite = GameObject::Create("Sprite", &root.GetTransform()).AddComponent<SpriteRenderer>();
                                 sprite.SetSharedMaterial(m);
                                 sprite.SetSortingLayerName(def.SortingLayer);
                                 if (def.Physics) {
                                   root.AddComponent<Rigidbody2D>();
                                   root.AddComponent<BoxCollider2D>();
                                 }
                               });
  }

  // An inactive object counts as returned; a copy that is still flying off after a knock is active
  // and does not.
  static bool Pooled(const Accessory& a) { return !a.GetGameObject().ActiveSelf(); }

  Trace trace;
  AccessorySlot* hatSlot = nullptr;
  AccessorySlot* shadesSlot = nullptr;
  Accessorizer* accessorizer = nullptr;
  Material* material = nullptr;

 private:
  int _registered = 0;
};

TEST_F(AccessorizerTest, FindsItsSlotsByType) {
  EXPECT_EQ(accessorizer->GetSlot(AccessorySlotType::Hat), hatSlot);
  EXPECT_EQ(accessorizer->GetSlot(AccessorySlotType::Shades), shadesSlot);
  EXPECT_EQ(accessorizer->GetSlot(AccessorySlotType::Cape), nullptr);
  EXPECT_FALSE(accessorizer->HasAccessoryAttachedOn(AccessorySlotType::Cape));
}

TEST_F(AccessorizerTest, AttachPlacesAPooledCopyInTheSlot) {
  Accessory* hat = hatSlot->AttachAccessory(&Register({.Id = "hat"}));
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hatSlot->Accessory(), hat);
  EXPECT_EQ(hat->Slot.Get(), hatSlot);
  EXPECT_EQ(hat->GetTransform().Parent(), &hatSlot->GetTransform());
  EXPECT_EQ(hat->GetGameObject().Layer(), Layers::PLAYER);
  EXPECT_TRUE(hat->GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(accessorizer->HasAccessoryAttachedOn(AccessorySlotType::Hat));
  // The slot raised this notification, and it reached the trace through the Accessorizer.
  EXPECT_EQ(trace.Lines, std::vector<std::string>{"+hat"});
}

TEST_F(AccessorizerTest, AttachingOverAWornAccessoryReturnsItQuietlyFirst) {
  // The old hat has a body on purpose: had it been knocked off, it would fly and move to the
  // Debris layer instead of being pooled at once.
  Accessory* old = hatSlot->AttachAccessory(&Register({.Id = "old", .Physics = true}));
  Accessory* fresh = hatSlot->AttachAccessory(&Register({.Id = "new"}));
  EXPECT_TRUE(Pooled(*old));
  EXPECT_NE(old->GetGameObject().Layer(), Layers::NameToLayer("Debris"));
  EXPECT_EQ(old->Slot.Get(), nullptr);
  EXPECT_EQ(trace.Lines, (std::vector<std::string>{"+old", "-old", "+new"}));
  ASSERT_EQ(accessorizer->Accessories.size(), 1u);
  EXPECT_EQ(accessorizer->Accessories[0].Get(), fresh);
}

TEST_F(AccessorizerTest, NoDuplicateAttachKeepsAnAccessoryWithTheSameId) {
  Accessory* worn = hatSlot->AttachAccessory(&Register({.Id = "cap"}));
  // The template is a different one, but the id matches, so the worn copy comes back and no second
  // "+cap" is recorded.
  EXPECT_EQ(hatSlot->AttachAccessory(&Register({.Id = "cap"})), worn);
  EXPECT_EQ(trace.Lines, std::vector<std::string>{"+cap"});
  EXPECT_NE(hatSlot->AttachAccessory(&Register({.Id = "crown"})), worn);
  EXPECT_EQ(trace.Lines, (std::vector<std::string>{"+cap", "-cap", "+crown"}));
}

TEST_F(AccessorizerTest, HasAccessoryAttachedComparesIds) {
  const Template& capTemplate = Register({.Id = "cap"});
  // On an empty slot a null accessory counts as a match; once something is worn it no longer does.
  // The cast picks the overload, as a bare nullptr would fit both.
  EXPECT_TRUE(hatSlot->HasAccessoryAttached(static_cast<const Accessory*>(nullptr)));
  EXPECT_FALSE(hatSlot->HasAccessoryAttached(&capTemplate));
  Accessory* cap = hatSlot->AttachAccessory(&capTemplate);
  // This second cap lands in the other slot and is pushed out by the shades on the next line,
  // which is why it is expected in the pool further down.
  Accessory* other = shadesSlot->AttachAccessory(&Register({.Id = "cap"}));
  Accessory* shades = shadesSlot->AttachAccessory(&Register({.Id = "shades"}));
  struct Case {
    const Accessory* Given;
    bool Expected;
  };
  for (const Case& c : {Case{nullptr, false}, Case{cap, true}, Case{shades, false}}) {
    SCOPED_TRACE(c.Given ? c.Given->UniqueId : "none");
    EXPECT_EQ(hatSlot->HasAccessoryAttached(c.Given), c.Expected);
  }
  EXPECT_TRUE(Pooled(*other));
  // The id decides here as well: the slot holds a copy, never the template itself, and still
  // matches it.
  EXPECT_TRUE(hatSlot->HasAccessoryAttached(&capTemplate));
  EXPECT_FALSE(hatSlot->HasAccessoryAttached(static_cast<const Template*>(nullptr)));
}

TEST_F(AccessorizerTest, DetachingSomethingNotWornIsAnError) {
  Accessory* hat = hatSlot->AttachAccessory(&Register({.Id = "hat"}));
  Accessory* shades = shadesSlot->AttachAccessory(&Register({.Id = "shades"}));
  // Both sides guard the link: the slot rejects an accessory it does not hold, and the accessory
  // rejects a slot it is not in.
  try {
    hatSlot->DetachAccessory(*shades, false);
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Accessory tried to detach itself from a slot it wasn't attached to");
  }
  try {
    hat->GotDetached(*shadesSlot, false);
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Accessory got detached from a slot it wasn't attached to");
  }
  // The refused calls must leave both slots as they were.
  EXPECT_EQ(hatSlot->Accessory(), hat);
  EXPECT_EQ(shadesSlot->Accessory(), shades);
}

TEST_F(AccessorizerTest, DetachOnAnEmptySlotReportsNothing) {
  hatSlot->DetachAccessory(true);
  EXPECT_TRUE(trace.Lines.empty());
}

// Each accessory starts with 10 health. For 15 damage the shades, attached last, take 10 and are
// used up; the hat takes the other 5 and keeps 5, so nothing is left over.
struct AbsorbCase {
  const char* Name;
  int Damage;
  bool FirstAbsorbs;
  int ExpectedLeft;       // damage not absorbed
  int ExpectedFirst;      // health of the first attached, -1 if used up
  int ExpectedSecond;     // health of the second attached, -1 if used up
  // True as soon as one accessory is used up, even if another survives.
  bool ExpectedUsedUp;
};

class DamageAbsorption : public AccessorizerTest, public ::testing::WithParamInterface<AbsorbCase> {};

TEST_P(DamageAbsorption, LastAttachedTakesDamageFirst) {
  const AbsorbCase& c = GetParam();
  Accessory* first = hatSlot->AttachAccessory(&Register({.Id = "hat", .Absorbs = c.FirstAbsorbs}));
  Accessory* second = shadesSlot->AttachAccessory(&Register({.Id = "shades"}));
  // AbsorbDamage lowers this amount in place, so what remains afterwards is the part that still
  // reaches the wearer.
  Damage damage{c.Damage};
  EXPECT_EQ(accessorizer->AbsorbDamage(damage), c.ExpectedUsedUp);
  EXPECT_EQ(damage.Amount, c.ExpectedLeft);
  for (auto [accessory, expected] : {std::pair{first, c.ExpectedFirst}, std::pair{second, c.ExpectedSecond}}) {
    SCOPED_TRACE(accessory->UniqueId);
    if (expected < 0) {
      // The slot link is the sign of being used up: a detached accessory no longer points to a
      // slot.
      EXPECT_EQ(accessory->Slot.Get(), nullptr);
    } else {
      EXPECT_NE(accessory->Slot.Get(), nullptr);
      EXPECT_EQ(accessory->CurrentHealth, expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DamageAbsorption, DamageAbsorption,
                         ::testing::Values(AbsorbCase{"SecondUsedUpFirstKeepsFive", 15, true, 0, 5, -1, true},
                                           AbsorbCase{"PartialHit", 4, true, 0, 10, 6, false},
                                           AbsorbCase{"BothUsedUp", 25, true, 5, -1, -1, true},
                                           AbsorbCase{"NonAbsorberSkipped", 15, false, 5, 10, -1, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AccessorizerTest, BuffAttackAddsEveryBuff) {
  hatSlot->AttachAccessory(&Register({.Id = "horns", .Buff = 2}));
  shadesSlot->AttachAccessory(&Register({.Id = "visor", .Buff = 3}));
  Damage damage{1};
  accessorizer->BuffAttack(damage);
  // The base of 1 grows by 2 and 3; both worn accessories add to the same amount.
  EXPECT_EQ(damage.Amount, 6);
}

TEST_F(AccessorizerTest, UsedUpWithReplacementLeavesTheReplacementMarkedBeforeItsAnnouncement) {
  const Template& cracked = Register({.Id = "cracked"});
  Accessory* armour = hatSlot->AttachAccessory(&Register({.Id = "armour", .Replacement = &cracked}));
  // Damage equal to the health, 10 against 10, is enough to use the armour up.
  Damage damage{10};
  EXPECT_TRUE(accessorizer->AbsorbDamage(damage));
  Accessory* now = hatSlot->Accessory();
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, armour);
  EXPECT_EQ(now->UniqueId, "cracked");
  EXPECT_TRUE(now->IsReplacement);
  // The replacement joined during the pass and took none of the damage.
  EXPECT_EQ(now->CurrentHealth, 10);
  EXPECT_EQ(trace.Lines, (std::vector<std::string>{"+armour", "-armour", "+cracked(r)"}));
}

TEST_F(AccessorizerTest, KnockedOffWithoutBodyGoesBackAtOnce) {
  // Without a Rigidbody2D there is nothing to throw, so the copy skips the flight and fade and is
  // pooled within the same call.
  Accessory* hat = hatSlot->AttachAccessory(&Register({.Id = "hat", .Health = 1}));
  Damage damage{1};
  accessorizer->AbsorbDamage(damage);
  EXPECT_TRUE(Pooled(*hat));
}

TEST_F(AccessorizerTest, KnockedOffWithBodyFliesFadesAndGoesBack) {
  const Template& hatTemplate = Register({.Id = "hat", .Physics = true, .SortingLayer = "Worn"});
  Accessory* hat = hatSlot->AttachAccessory(&hatTemplate);
  auto* body = hat->GetComponent<Rigidbody2D>();
  // While worn, the body is not simulated, so physics cannot pull the hat away from its slot.
  EXPECT_FALSE(body->Simulated());
  // Passing true knocks the hat off; the checks that follow hold at once, before the first frame
  // is stepped.
  hat->DetachSelf(true);
  EXPECT_FALSE(Pooled(*hat));
  EXPECT_EQ(hat->GetTransform().Parent(), nullptr);
  EXPECT_TRUE(body->Simulated());
  EXPECT_TRUE(hat->GetComponent<BoxCollider2D>()->Enabled());
  EXPECT_EQ(hat->GetGameObject().Layer(), Layers::NameToLayer("Debris"));
  EXPECT_EQ(hat->Renderer->SortingLayerName(), "Debris");
  double elapsed = 0;
  float alphaAtOneSecond = -1;
  // The 3 second cap is twice the expected 1.5, so a hat that never returns ends the loop and
  // fails the checks below.
  while (!Pooled(*hat) && elapsed < 3) {
    world.Step(1.0 / 60);
    elapsed += 1.0 / 60;
    // The starting value of -1 marks "not sampled yet", so alpha is read once, on the first frame
    // at or after one second. That is halfway through the fade, hence about 0.5.
    if (alphaAtOneSecond < 0 && elapsed >= 1.0)
      alphaAtOneSecond = hat->Renderer->GetSharedMaterial().GetColor(Accessory::MAT_COLOR).a;
    // The window is one frame wide and early in the flight, when the hat should still be rising
    // and drifting sideways.
    if (elapsed >= 0.1 && elapsed < 0.1 + 1.0 / 60) {
      EXPECT_GT(body->Velocity().y, 0.0f);
      EXPECT_NE(body->Velocity().x, 0.0f);
    }
  }
  // 0.5 s of flight, then a 1 s fade from the start colour to clear white.
  EXPECT_NEAR(alphaAtOneSecond, 0.5f, 0.05f);
  EXPECT_GE(elapsed, 1.5);
  // Four frames of slack allow for waits that end on whole frames: at most about 1.57 seconds in
  // all.
  EXPECT_LE(elapsed, 1.5 + 4.0 / 60);
  EXPECT_TRUE(Pooled(*hat));
  // The fade must leave no material behind: the copy goes back on the shared one, ready to be worn
  // again at full colour.
  EXPECT_FALSE(hat->Renderer->HasOwnMaterial());
  EXPECT_EQ(&hat->Renderer->GetSharedMaterial(), material);
  EXPECT_FALSE(body->Simulated());
  EXPECT_TRUE(trace.Lines.back() == "-hat");
  EXPECT_EQ(hat->Renderer->SortingLayerName(), "Worn") << "back in its pool it leaves the debris band";
  Accessory* again = hatSlot->AttachAccessory(&hatTemplate);
  ASSERT_EQ(again, hat) << "the pool hands out the same copy";
  EXPECT_EQ(again->Renderer->SortingLayerName(), "Worn");
}

TEST_F(AccessorizerTest, ExpireDetachesAndPutsTheReplacementIn) {
  const Template& plain = Register({.Id = "plain"});
  Accessory* timed = hatSlot->AttachAccessory(&Register({.Id = "timed", .Replacement = &plain}));
  // Expiry needs no damage, yet it ends like being used up: the timed copy is pooled and its
  // replacement takes the slot.
  timed->Expire();
  ASSERT_NE(hatSlot->Accessory(), nullptr);
  EXPECT_EQ(hatSlot->Accessory()->UniqueId, "plain");
  EXPECT_TRUE(Pooled(*timed));
}

TEST_F(AccessorizerTest, EmptyAllSlotsReturnsEverythingQuietly) {
  Accessory* hat = hatSlot->AttachAccessory(&Register({.Id = "hat", .Physics = true}));
  Accessory* shades = shadesSlot->AttachAccessory(&Register({.Id = "shades", .Physics = true}));
  // Both accessories have bodies, so being pooled without a single frame stepped shows that they
  // were returned rather than knocked off.
  accessorizer->EmptyAllSlots();
  EXPECT_TRUE(Pooled(*hat));
  EXPECT_TRUE(Pooled(*shades));
  EXPECT_FALSE(hat->GetComponent<Rigidbody2D>()->Simulated());
  EXPECT_TRUE(accessorizer->Accessories.empty());
  EXPECT_FALSE(hatSlot->HasAnyAccessoryAttached());
}

TEST_F(AccessorizerTest, ACopyHandedOutAgainHasFullHealth) {
  const Template& hatTemplate = Register({.Id = "hat"});
  Accessory* hat = hatSlot->AttachAccessory(&hatTemplate);
  Damage damage{7};
  // The hat drops to 3 health here, which the next wearer of the same copy must not inherit.
  accessorizer->AbsorbDamage(damage);
  // Passing false returns the hat quietly, so the pool can hand it out again straight away.
  hatSlot->DetachAccessory(false);
  Accessory* again = hatSlot->AttachAccessory(&hatTemplate);
  EXPECT_EQ(again, hat);
  EXPECT_EQ(again->CurrentHealth, 10);
}

TEST_F(AccessorizerTest, InitialAccessoryIsWornAfterTheSlotsFirstFrame) {
  auto& creep = GameObject::Create("Creep");
  auto& slot = AddSlot(creep, "HatSlot", AccessorySlotType::Hat);
  // The field is set after the component was added, which works because the slot reads it only
  // during its first frame.
  slot.InitialAccessory = &Register({.Id = "tophat"});
  EXPECT_FALSE(slot.HasAnyAccessoryAttached());
  world.Step();
  ASSERT_TRUE(slot.HasAnyAccessoryAttached());
  EXPECT_EQ(slot.Accessory()->UniqueId, "tophat");
}

TEST_F(AccessorizerTest, RefreshSlotsListensToANewModel) {
  // The Accessorizer already exists at this point, so the cape slot stays unknown to it until the
  // refresh.
  auto& extra = AddSlot(accessorizer->GetGameObject(), "CapeSlot", AccessorySlotType::Cape);
  EXPECT_EQ(accessorizer->GetSlot(AccessorySlotType::Cape), nullptr);
  accessorizer->RefreshSlots();
  ASSERT_EQ(accessorizer->GetSlot(AccessorySlotType::Cape), &extra);
  extra.AttachAccessory(&Register({.Id = "cape"}));
  hatSlot->AttachAccessory(&Register({.Id = "hat"}));
  // Awake and this call both subscribed; each notification is still heard once.
  EXPECT_EQ(trace.Lines, (std::vector<std::string>{"+cape", "+hat"}));
  EXPECT_EQ(accessorizer->Accessories.size(), 2u);
}

}  // namespace
}  // namespace hopscape
