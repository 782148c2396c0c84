/*
 * Checks that FirstTime answers true until its key holds a non-zero int, and that a true answer
 * leaves 1 behind so the next call is false. A table of starting values covers the conversions,
 * and a separate test repeats calls on two keys.
 */
#include "core/SettingsStoreExt.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "platform/engine/MemorySettingsStore.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

// Each case runs on its own memory store, installed into the test's world.
class SettingsStoreExtTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<MemorySettingsStore>();
    // The raw pointer is taken before ownership moves to Settings; it lets tests read and write
    // entries directly.
    store = owned.get();
    Settings::Install(std::move(owned));
  }

  MemorySettingsStore* store = nullptr;
};

struct FirstTimeCase {
  const char* name;
  std::optional<SettingValue> before;
  bool first;
  SettingValue after;
};

// This name hides the class under test inside the tests, which is why calls spell out
// hopscape::SettingsStoreExt.
class SettingsStoreExt : public SettingsStoreExtTest, public ::testing::WithParamInterface<FirstTimeCase> {};

TEST_P(SettingsStoreExt, FirstTimeIsTrueUntilTheKeyHoldsANonZeroInt) {
  // An empty optional leaves the key absent, which differs from storing 0.
  if (GetParam().before) store->Put("tutorial", *GetParam().before);
  EXPECT_EQ(hopscape::SettingsStoreExt::FirstTime("tutorial"), GetParam().first);
  ASSERT_NE(store->Find("tutorial"), nullptr);
  EXPECT_EQ(*store->Find("tutorial"), GetParam().after);
  // Overwriting a float or string must replace that entry, not add a second.
  EXPECT_EQ(store->Entries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsStoreExt,
                         ::testing::Values(FirstTimeCase{"Absent", std::nullopt, true, 1},
                                           FirstTimeCase{"Zero", 0, true, 1},
                                           FirstTimeCase{"One", 1, false, 1},
                                           FirstTimeCase{"OtherNonZero", -3, false, -3},
                                           FirstTimeCase{"FloatOne", 1.0f, true, 1},
                                           FirstTimeCase{"StringOne", std::string("1"), true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreExtTest, FirstTimeAnswersOncePerKey) {
  EXPECT_TRUE(hopscape::SettingsStoreExt::FirstTime("intro"));
  EXPECT_FALSE(hopscape::SettingsStoreExt::FirstTime("intro"));
  EXPECT_TRUE(hopscape::SettingsStoreExt::FirstTime("shop"));
  EXPECT_FALSE(hopscape::SettingsStoreExt::FirstTime("intro"));
}

}  // namespace
}  // namespace hopscape
