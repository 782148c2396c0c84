/*
 * Checks when a badge shows and when it hides, as the marker on a link not yet followed, as a
 * plain count and as the count of unopened crates. The fixture installs a URL opener that records
 * addresses in opened, and the widgets are wired by hand. A followed link is remembered in the
 * settings store, so a second link built with the same key starts without its marker.
 */
#include "ui/Badge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/RecordingUrlOpener.h"
#include "support/BackendStage.h"
#include "ui/BadgeHandler.h"
#include "ui/UnopenedCrateBadge.h"

namespace hopscape {
namespace {

class BadgeTest : public testing::BackendStage {
 protected:
  BadgeTest() {
    previous = UrlOpener::Install(std::make_unique<testing::RecordingUrlOpener>(opened));
  }
  // The recording opener writes into opened, so it is replaced here, before the members are
  // destroyed.
  ~BadgeTest() override { UrlOpener::Install(std::move(previous)); }
  Badge& MakeBadge(GameObject& parent) {
    GameObject& object = CreateUIObject("Badge", &parent.GetTransform());
    auto& badge = object.AddComponent<Badge>();
    badge.Text = &CreateUIObject("Count", &object.GetTransform()).AddComponent<Text>();
    return badge;
  }
  BadgeHandler& MakeLink() {
    GameObject& button = CreateUIObject("Link");
    // Kept inactive until the key, the addresses and the badge are set, so the handler does not
    // wake half wired.
    button.SetActive(false);
    auto& handler = button.AddComponent<BadgeHandler>();
    handler.Key = "News";
    handler.BadgeUrl = "https://news.test/new";
    handler.NoBadgeUrl = "https://news.test/";
    handler.Badge = &MakeBadge(button);
    button.SetActive(true);
    world.Frames(1);
    return handler;
  }
  std::unique_ptr<IUrlOpener> previous;
  std::vector<std::string> opened;
};

// GotoUrl hides the marker and saves the flag, BadgeSeen_ plus the key, at once; the address
// itself opens a frame later.
TEST_F(BadgeTest, TheNewMarkerShowsUntilTheLinkIsFollowedOnceAndThenNeverAgain) {
  BadgeHandler& fresh = MakeLink();
  ASSERT_TRUE(fresh.Badge->Visible());
  EXPECT_EQ(fresh.Badge->Text->GetText(), "1");
  fresh.GotoUrl();
  EXPECT_FALSE(fresh.Badge->Visible());
  EXPECT_EQ(Settings::Store().GetInt("BadgeSeen_News"), 1);
  EXPECT_TRUE(opened.empty()) << "the link opens on the next frame";
  world.Frames(2);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://news.test/new"}));
  ASSERT_FALSE(sink.Events.empty());
  EXPECT_EQ(sink.Events.back().Name, "MenuUI_TinloomClick");
  EXPECT_EQ(sink.Events.back().Properties.value("badge", false), true);

  BadgeHandler& later = MakeLink();  // the next visit to the menu
  EXPECT_FALSE(later.Badge->Visible());
  later.GotoUrl();
  world.Frames(2);
  EXPECT_EQ(opened.back(), "https://news.test/");
}

TEST_F(BadgeTest, ACountOfZeroHidesTheBadge) {
  GameObject& parent = CreateUIObject("Button");
  Badge& badge = MakeBadge(parent);
  badge.SetCount(3);
  EXPECT_TRUE(badge.Visible());
  EXPECT_EQ(badge.Text->GetText(), "3");
  badge.SetCount(0);
  EXPECT_FALSE(badge.Visible());
}

TEST_F(BadgeTest, WithTheInventorySwitchedOffTheCrateBadgeStaysHidden) {
  GameObject& button = CreateUIObject("Shop");
  button.SetActive(false);
  auto& crates = button.AddComponent<UnopenedCrateBadge>();
  Badge& badge = MakeBadge(button);
  // A count of 5 would leave the badge showing, so finding it hidden at the end is the crate
  // badge's doing.
  badge.SetCount(5);
  crates.Badge = &badge;
  button.SetActive(true);
  world.Frames(2);
  world.Drain();
  world.Frames(2);
  EXPECT_FALSE(badge.Visible());
}

}  // namespace
}  // namespace hopscape
