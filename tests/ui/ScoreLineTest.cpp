/*
 * Checks how a leaderboard row turns one entry into texts and a device icon. The fixture loads the
 * leaderboard, builds a bare row and connects the ScoreLine fields by hand; the tests then pass
 * entries to SetEntry and read the widgets back. One row serves all cases of a test, so SetEntry
 * must overwrite whatever the entry before it left behind, down to emptying the date.
 */
#include "ui/ScoreLine.h"

#include <gtest/gtest.h>

#include <string>

#include "backend/Cloud.h"
#include "backend/Leaderboard.h"
#include "core/ResourceCache.h"
#include "core/Svc.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/BackendStage.h"
#include "support/UIStage.h"
#include "ui/DareAvatar.h"

namespace hopscape {
namespace {

class ScoreLineTest : public testing::BackendStage {
 protected:
  ScoreLineTest() {
    Settings::Store().SetString(Cloud::PREF_USER_ID, "device-1");
    backend.AddAccount("device-1", "me");
    auto load = Svc::Get<Leaderboard>().Load();
    world.Drain();
    android = Svc::Get<ResourceCache>().GetResource<Sprite>("Sprites/UI/DeviceIconAndroid");
    apple = Svc::Get<ResourceCache>().GetResource<Sprite>("Sprites/UI/DeviceIconApple");
    GameObject& root = CreateUIObject("Row");
    line = &root.AddComponent<ScoreLine>();
    auto text = [&](const char* name) -> Ref<Text> { return &CreateUIObject(name, &root.GetTransform()).AddComponent<Text>(); };
    line->RankText = text("Rank");
    line->UsernameText = text("Name");
    line->TimestampText = text("Date");
    line->ScoreText = text("Score");
    line->DeviceIcon = &CreateUIObject("Icon", &root.GetTransform()).AddComponent<Image>();
  }
  static PlayerLeaderboardEntry Entry(std::string name, std::vector<StatisticValue> stats, bool profile = true) {
    // Position 41 counts from zero and shows as rank 42. The value 59999 is in milliseconds and
    // shows as 59, because whole seconds are cut and not rounded.
    PlayerLeaderboardEntry entry{41, 59999, "p", name, std::nullopt};
    if (profile) entry.Profile = PlayerProfile{"p", name, "", {}, {}, {}, std::move(stats)};
    return entry;
  }
  SpriteHandle android, apple;
  ScoreLine* line = nullptr;
};

TEST_F(ScoreLineTest, RowsShowRankScoreNameAndDateAndStandInsForWhatIsMissing) {
  struct Case {
    const char* What;
    PlayerLeaderboardEntry Entry;
    std::string Name;
    std::string Date;
  };
  const std::string longName(500, 'x');
  // 1767225600 is midnight UTC at the start of 2026, so formatting it in a time zone west of UTC
  // would give 12/31/25. The long name keeps 23 characters plus the ellipsis, 24 in all.
  const Case cases[] = {
      {"a named player", Entry("Lunar Billy", {{"Spring DateTime", 1767225600}}), "Lunar Billy", "01/01/26"},
      {"no name", Entry("", {{"Spring DateTime", 1767225600}}), "An unnamed doge", "01/01/26"},
      {"blank name", Entry("   ", {}), "An unnamed doge", ""},
      {"no profile", Entry("", {}, false), "An unnamed doge", ""},
      {"markup", Entry("<b>Boss</b>", {}), "<b>Boss</b>", ""},
      {"500 characters", Entry(longName, {}), std::string(23, 'x') + "\u2026", ""},
      {"a date before 1970", Entry("Old", {{"Spring DateTime", -86400}}), "Old", "12/31/69"},
      {"the last date a statistic holds", Entry("Late", {{"Spring DateTime", 2147483647}}), "Late", "01/19/38"},
  };
  for (const Case& c : cases) {
    line->SetEntry(c.Entry, android, apple);
    EXPECT_EQ(line->RankText->GetText(), "42") << c.What;
    EXPECT_EQ(line->ScoreText->GetText(), "59") << c.What;
    EXPECT_EQ(line->UsernameText->GetText(), c.Name) << c.What;
    EXPECT_EQ(line->TimestampText->GetText(), c.Date) << c.What;
  }
}

TEST_F(ScoreLineTest, TheDeviceStatisticPicksTheIconAndItsOffset) {
  struct Case {
    std::vector<StatisticValue> Stats;
    bool Android;
  };
  // Only the value 1 means Android; 0, 2 and a missing statistic all give the Apple icon. Android
  // comes first, so the later cases also show that icon and offset change back.
  const Case cases[] = {{{{"Device", 1}}, true}, {{{"Device", 0}}, false}, {{}, false}, {{{"Device", 2}}, false}};
  for (const Case& c : cases) {
    line->SetEntry(Entry("Goat", c.Stats), android, apple);
    EXPECT_EQ(line->DeviceIcon->GetSprite().get(), (c.Android ? android : apple).get());
    const Vector2 at = RectTransform::Of(line->DeviceIcon->GetGameObject())->AnchoredPosition();
    EXPECT_FLOAT_EQ(at.y, c.Android ? 4.0f : 8.0f);
  }
}

TEST(ScoreLineDateTest, DatesAreMonthDayAndTheYearWithoutCentury) {
  EXPECT_EQ(ScoreLine::FormatDate(0), "01/01/70");
  EXPECT_EQ(ScoreLine::FormatDate(1104537600), "01/01/5") << "2005: no leading zero";
  // This is the last second of 2026 in UTC; one more would be 01/01/27.
  EXPECT_EQ(ScoreLine::FormatDate(1798761599), "12/31/26");
}

}  // namespace
}  // namespace hopscape
