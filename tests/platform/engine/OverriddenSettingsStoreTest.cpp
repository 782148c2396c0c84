/*
 * Shows that a settings store laid over another answers an overridden key from its own values and
 * passes other keys through, for reading and writing. The outer store owns the inner one, which
 * the test watches through a reference.
 */
#include "platform/engine/OverriddenSettingsStore.h"

#include <gtest/gtest.h>

#include "platform/engine/MemorySettingsStore.h"

namespace hopscape {
namespace {

TEST(OverriddenSettingsStoreTest, OverridesHoldForTheRunAndNeverReachTheStoreUnderneath) {
  auto inner = std::make_unique<MemorySettingsStore>();
  MemorySettingsStore& stored = *inner;
  stored.SetString("BackendUrl", "http://stored");
  stored.SetInt("LastPlay", 3);
  OverriddenSettingsStore store(std::move(inner), {{"BackendUrl", "http://override"}});

  EXPECT_EQ(store.GetString("BackendUrl"), "http://override");
  EXPECT_EQ(store.GetInt("LastPlay"), 3);
  store.SetString("BackendUrl", "http://written");
  store.SetInt("LastPlay", 4);
  // This takes the key out of the inner store, yet the value written just before is still the one
  // read.
  store.DeleteKey("BackendUrl");
  EXPECT_EQ(store.GetString("BackendUrl"), "http://written") << "an override lasts the run";
  EXPECT_FALSE(stored.HasKey("BackendUrl"));
  EXPECT_EQ(stored.GetInt("LastPlay"), 4);
}

}  // namespace
}  // namespace hopscape
