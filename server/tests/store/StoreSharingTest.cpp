// Store behaviour beside the ranks: identities changing hands, player data, and several servers
// on one database at once (two stores on one database stand for two server processes). Every
// engine of StoreFactories() must answer the same.

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "support/StoreFactories.h"

namespace hopscape::server::testing {
namespace {

class StoreSharingTest : public ::testing::TestWithParam<StoreFactory> {
 protected:
  /// Another store on the same database, as a second server process.
  std::unique_ptr<Store> OpenAnother() { return GetParam().Make(folder.Path()); }

  Account MakePlayer(const std::string& customId) {
    return store->Login({IdentityKind::CustomId, "", customId}, true, "p-" + customId, "", 1000)->Player;
  }

  void StartRound(const std::string& roundId, const std::string& playerId, std::int64_t startedMs) {
    store->InsertRound({roundId, playerId, startedMs, false, "", ""});
  }

  TempFolder folder;
  std::unique_ptr<Store> store = GetParam().Make(folder.Path());
};

TEST_P(StoreSharingTest, ManyFirstLoginsOfOneIdentityAtOnceMakeOneAccount) {
  // Two stores on one database stand for two server processes.
  const std::unique_ptr<Store> other = OpenAnother();
  for (const Identity& identity :
       {Identity{IdentityKind::CustomId, "", "racer"}, Identity{IdentityKind::Social, "GameCenter", "G:42"}}) {
    constexpr int THREADS = 20;
    std::vector<std::string> players(THREADS);
    std::atomic<int> created{0};
    std::atomic<int> failures{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < THREADS; ++i) {
      threads.emplace_back([&, i] {
        while (!go) std::this_thread::yield();
        try {
          Store& via = i % 2 == 0 ? *store : *other;
          const std::string tag = identity.ExternalId + "-" + std::to_string(i);
          const auto outcome = via.Login(identity, true, "id-" + tag, "custom-" + tag, 1000 + i);
          players[i] = outcome->Player.PlayerId;
          if (outcome->Created) ++created;
        } catch (const std::exception&) {
          ++failures;
        }
      });
    }
    go = true;
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, 0) << identity.ExternalId;
    EXPECT_EQ(created, 1) << identity.ExternalId;
    EXPECT_EQ(std::set<std::string>(players.begin(), players.end()).size(), 1u) << identity.ExternalId;
  }
}

TEST_P(StoreSharingTest, LinkingRefusesAClaimedIdentityUnlessForcedAndReleasesTheOldOne) {
  MakePlayer("one");
  MakePlayer("two");
  const Identity deviceA{IdentityKind::Device, "", "device-A"};
  const Identity deviceB{IdentityKind::Device, "", "device-B"};

  EXPECT_EQ(store->Link("p-one", deviceA, false), LinkOutcome::Linked);
  EXPECT_EQ(store->Link("p-one", deviceA, false), LinkOutcome::Linked) << "already ours";
  EXPECT_EQ(store->Link("p-two", deviceA, false), LinkOutcome::ClaimedByOther);
  EXPECT_EQ(store->Login(deviceA, false, "", "", 5)->Player.PlayerId, "p-one") << "a refused link changes nothing";

  EXPECT_EQ(store->Link("p-two", deviceA, true), LinkOutcome::Linked);
  EXPECT_EQ(store->Login(deviceA, false, "", "", 5)->Player.PlayerId, "p-two") << "forced: moved";
  EXPECT_TRUE(store->GetAccount("p-one")->Links.empty());

  EXPECT_EQ(store->Link("p-two", deviceB, false), LinkOutcome::Linked);
  EXPECT_FALSE(store->Login(deviceA, false, "", "", 5)) << "one device per account: the old one is released";
  const Account two = *store->GetAccount("p-two");
  ASSERT_EQ(two.Links.size(), 1u);
  EXPECT_EQ(two.Links[0].ExternalId, "device-B");

  EXPECT_EQ(store->Link("p-one", {IdentityKind::CustomId, "", "two"}, false), LinkOutcome::ClaimedByOther);
  EXPECT_EQ(store->Link("p-one", {IdentityKind::CustomId, "", "two"}, true), LinkOutcome::Linked);
  EXPECT_EQ(store->Login({IdentityKind::CustomId, "", "two"}, false, "", "", 5)->Player.PlayerId, "p-one");
  EXPECT_FALSE(store->Login({IdentityKind::CustomId, "", "one"}, false, "", "", 5));
}

TEST_P(StoreSharingTest, PlayerDataIsKeptPerPlayerAndMerged) {
  MakePlayer("a");
  MakePlayer("b");
  store->SetDisplayName("p-a", "Moon Goat");
  store->SetUserData("p-a", {{"Platform", {"Desktop", true, 10}}, {"Theme", {"dark", false, 11}}});
  store->SetUserData("p-a", {{"Theme", {"light", false, 12}}});
  store->SetEquippedSkin("p-a", "skin.ninja");
  store->SetEquippedSkin("p-b", "skin.astro");
  store->SetEquippedSkin("p-b", "");

  EXPECT_EQ(store->GetAccount("p-a")->DisplayName, "Moon Goat");
  EXPECT_FALSE(store->GetAccount("p-b")->DisplayName);
  const auto data = store->GetUserData("p-a");
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data.at("Platform").Value, "Desktop");
  EXPECT_TRUE(data.at("Platform").Public);
  EXPECT_EQ(data.at("Theme").Value, "light");
  EXPECT_FALSE(data.at("Theme").Public);
  EXPECT_EQ(data.at("Theme").UpdatedMs, 12);
  EXPECT_TRUE(store->GetUserData("p-b").empty());
  EXPECT_EQ(store->GetProgress("p-a").EquippedSkin, "skin.ninja");
  EXPECT_EQ(store->GetProgress("p-b").EquippedSkin, "");

  store->RunRoundEnd([](RoundEndTransaction& tx) {
    tx.SetStatistic("p-a", "Level", 0, 3);
    tx.SetStatistic("p-a", "Daily", 20000, 5100);
    tx.SetStatistic("p-a", "Season", 0, 7);
    tx.SetStatistic("p-a", "Season", 0, 9);
  });
  EXPECT_EQ(store->GetStatistics("p-a", 20000),
            (std::map<std::string, std::int32_t>{{"Daily", 5100}, {"Level", 3}, {"Season", 9}}));
  EXPECT_EQ(store->GetStatistics("p-a", 20001), (std::map<std::string, std::int32_t>{{"Level", 3}, {"Season", 9}}))
      << "a daily value is read back only on its own day";
}

TEST_P(StoreSharingTest, ConcurrentRoundEndsOfOnePlayerTakeTurns) {
  // Each end reads the progress and writes it back one higher; a daily award is paid once. Rows
  // that are not locked would lose increments or pay twice.
  MakePlayer("busy");
  const std::unique_ptr<Store> other = OpenAnother();
  constexpr int ROUNDS = 16;
  for (int i = 0; i < ROUNDS; ++i) StartRound("r" + std::to_string(i), "p-busy", 0);
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < ROUNDS; ++i) {
    threads.emplace_back([&, i] {
      // Every round is ended twice at once (a retry racing its original).
      for (int attempt = 0; attempt < 2; ++attempt) {
        try {
          Store& via = (i + attempt) % 2 == 0 ? *store : *other;
          via.RunRoundEnd([&](RoundEndTransaction& tx) {
            const std::string id = "r" + std::to_string(i);
            if (tx.RoundForUpdate(id)->Ended) return;
            Progress progress = tx.ProgressForUpdate("p-busy");
            progress.Xp += 1;
            if (tx.ClaimAward("p-busy", 20000, "FirstRound")) progress.Xp += 100;
            tx.SetProgress("p-busy", progress);
            tx.PostScore({{"Daily", 20000}, "p-busy", 1000 + 50 * i, i});
            tx.MarkRoundEnded(id, "k", "{}");
          });
        } catch (const std::exception&) {
          ++failures;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(store->GetProgress("p-busy").Xp, ROUNDS + 100);
  EXPECT_EQ(store->BoardSize({"Daily", 20000}), 1);
  EXPECT_EQ(store->EntryOf({"Daily", 20000}, "p-busy")->ScoreMs, 1000 + 50 * (ROUNDS - 1));
}

TEST_P(StoreSharingTest, AnotherStoreOnTheSameDatabaseSeesEverything) {
  MakePlayer("kept");
  StartRound("round-k", "p-kept", 77);
  store->RunRoundEnd([](RoundEndTransaction& tx) { tx.PostScore({{"Daily", 1}, "p-kept", 500, 3}); });
  store.reset();  // as a server restart
  const std::unique_ptr<Store> reopened = OpenAnother();
  EXPECT_EQ(reopened->Login({IdentityKind::CustomId, "", "kept"}, false, "", "", 9)->Player.PlayerId, "p-kept");
  EXPECT_EQ(reopened->GetRound("round-k")->StartedMs, 77);
  EXPECT_EQ(reopened->EntryOf({"Daily", 1}, "p-kept")->ScoreMs, 500);
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreSharingTest, ::testing::ValuesIn(StoreFactories()), FactoryName);

}  // namespace
}  // namespace hopscape::server::testing
