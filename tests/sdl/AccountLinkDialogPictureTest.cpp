// The account-link dialog as the window draws it, offscreen; and the share sheet's own capture of
// the same screen, drawn without the window. HOPSCAPE_SHOT_DIR, when set, keeps the pictures.

#include <gtest/gtest.h>

#include <cstdlib>

#include "backend/User.h"
#include "content/DialogParts.h"
#include "content/SocialTemplates.h"
#include "platform/backend/FakeBackendClient.h"
#include "platform/engine/FakeReachability.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "platform/social/FakeSocialService.h"
#include "sdl/DesktopShareSheet.h"
#include "social/VodiVizavi.h"
#include "support/DialogStage.h"
#include "support/Offscreen.h"
#include "ui/SocialDialogs.h"

namespace hopscape {
namespace {

class AccountLinkDialogPictureTest : public testing::Offscreen<testing::DialogStage> {
 protected:
  void SetUp() override {
    testing::Offscreen<testing::DialogStage>::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Settings::Install(std::make_unique<MemorySettingsStore>());
    social = new FakeSocialService();
    backend = new FakeBackendClient();
    previousSocial = Social::Install(std::unique_ptr<ISocialService>(social));
    previousBackend = Backend::Install(std::unique_ptr<IBackendClient>(backend));
    previousReachability = Reachability::Install(std::make_unique<FakeReachability>(true));
    installed = true;
    backend->TitleData = {{"LevelProgression", R"({"1": {"Level": 1, "XP": 0}})"}, {"CurrentSeason", "Spring"},
                          {"ShopCategories", "[]"}, {"DailyChallenges", "[]"}, {"DailyChallengeRewards", "{}"}};
    content::RegisterSocialTemplates();
    Settings::Store().SetString("UserID", "custom-new");
    backend->AddAccount("custom-new", "p-new").ReadOnlyData = {{"Level", "2"}, {"LastHighScoreMS", "15000"}};
    social->SignedIn = true;
    social->UserName = "Lunar Billy";
    Svc::Get<User>().Load();
    world.Drain();
  }
  void TearDown() override {
    if (!installed) return;
    // The silent sign-in of the signed-in fake runs on against the backend: let it finish.
    world.Drain();
    Reachability::Install(std::move(previousReachability));
    Backend::Install(std::move(previousBackend));
    Social::Install(std::move(previousSocial));
  }
  AccountLinkResult OldAccount() const {
    PlayerCombinedInfo info;
    info.AccountInfo = UserAccountInfo{"p-old", "custom-old", ""};
    info.UserReadOnlyData["Level"].Value = "7";
    info.UserReadOnlyData["LastHighScoreMS"].Value = "83999";
    AccountLinkResult result{AccountLinkResultCode::AlreadyLinked, LoginResult{"p-old", false, info},
                             UserReadOnlyData(info.UserReadOnlyData)};
    return result;
  }
  static void Keep(const std::filesystem::path& file, const char* name) {
    if (const char* dir = std::getenv("HOPSCAPE_SHOT_DIR"))
      std::filesystem::copy_file(file, std::filesystem::path(dir) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  template <class Keep>
  static int CountWhere(const testing::Picture& picture, Keep keep) {
    int n = 0;
    for (int y = 0; y < picture.Height; ++y)
      for (int x = 0; x < picture.Width; ++x)
        if (keep(picture.At(x, y))) ++n;
    return n;
  }

  bool installed = false;
  FakeSocialService* social = nullptr;
  FakeBackendClient* backend = nullptr;
  std::unique_ptr<ISocialService> previousSocial;
  std::unique_ptr<IBackendClient> previousBackend;
  std::unique_ptr<IReachability> previousReachability;
};

TEST_F(AccountLinkDialogPictureTest, BothAccountsAreDrawnAndTheShareCaptureMatchesTheWindow) {
  auto choice = SocialDialogs().ShowAccountLinkDialog(OldAccount());
  world.Frames(3);
  const testing::Picture window = Shoot();
  ASSERT_GT(window.Width, 0);
  Keep(temp.Path() / "shot.png", "link-dialog-window.png");
  // The buttons are drawn in the dialog art (shaded, not flat): the chosen account (the old one,
  // at first) and Confirm in the warm primary look, the other account and Cancel in the cool
  // secondary one. Either button alone stays under its count.
  EXPECT_GT(CountWhere(window, [](const testing::Rgb& c) { return c.R > 200 && c.B < 90 && c.G > 90; }), 24000);
  EXPECT_GT(CountWhere(window, [](const testing::Rgb& c) { return c.B > 150 && c.B > c.R + 60; }), 30000);

  sdl::DesktopShareSheet sheet;
  const auto file = temp.Path() / "capture.png";
  ASSERT_TRUE(sheet.CaptureScreen(file));
  Keep(file, "link-dialog-capture.png");
  const testing::Picture captured = testing::ReadPng(file);
  ASSERT_EQ(captured.Width, window.Width);
  ASSERT_EQ(captured.Height, window.Height);
  std::size_t same = 0;
  for (int y = 0; y < captured.Height; ++y)
    for (int x = 0; x < captured.Width; ++x) same += testing::Near(captured.At(x, y), window.At(x, y), 8) ? 1 : 0;
  EXPECT_GT(same, static_cast<std::size_t>(captured.Width) * static_cast<std::size_t>(captured.Height) * 98 / 100);
}

}  // namespace
}  // namespace hopscape
