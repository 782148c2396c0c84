/*
 * Checks that reachability follows the backend address in the settings and what answers there. The
 * check runs in the background, so a test asks once, waits, and asks again.
 */
#include <gtest/gtest.h>

#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/Reachability.h"
#include "platform/engine/SettingsStore.h"
#include "support/LocalBackendServer.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

class DesktopReachabilityTest : public testing::WorldTest {
 protected:
  DesktopReachabilityTest() { Settings::Install(std::make_unique<MemorySettingsStore>()); }
  // The answer once the check that the first question started has come back.
  bool Checked(const DesktopReachability& reachability) {
    // Asked for its side effect of starting the check; the result is dropped because the answer is
    // not in yet.
    reachability.IsReachable();
    reachability.WaitForCheck();
    return reachability.IsReachable();
  }
};

TEST_F(DesktopReachabilityTest, ReachableOnlyWhenTheBackendAnswersAtTheSetAddress) {
  DesktopReachability reachability;
  EXPECT_FALSE(reachability.IsReachable()) << "no address: offline, as before";

  testing::LocalBackendServer server;
  ASSERT_GT(server.Port(), 0);
  Settings::Store().SetString("BackendUrl", server.Url());
  EXPECT_TRUE(Checked(reachability));

  server.Stop();
  EXPECT_TRUE(reachability.IsReachable()) << "the answer is kept for a few seconds";
  // The added slash makes the address a different string, so the kept answer no longer applies and
  // the stopped server is noticed.
  Settings::Store().SetString("BackendUrl", server.Url() + "/");  // another address: asked afresh
  EXPECT_FALSE(Checked(reachability));
}

}  // namespace
}  // namespace hopscape
