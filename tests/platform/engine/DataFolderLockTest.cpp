// One copy of the game per data folder: the lock is exclusive, and it goes with its holder, be it
// by closing or by a kill.
#include "platform/engine/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "support/TempDir.h"

namespace hopscape {
namespace {

using State = DataFolderLock::State;

TEST(DataFolderLock, TheSecondHolderFindsTheFolderInUseUntilTheFirstLetsGo) {
  testing::TempDir dir;
  std::optional<DataFolderLock> first(std::in_place, dir.Path());
  ASSERT_EQ(first->GetState(), State::Held) << first->Error();
  EXPECT_EQ(DataFolderLock(dir.Path()).GetState(), State::InUse);
  first.reset();
  EXPECT_EQ(DataFolderLock(dir.Path()).GetState(), State::Held);
}

// The lock file stays behind after a kill -9; the lock itself does not.
TEST(DataFolderLock, AKilledHolderLeavesTheFolderFree) {
  testing::TempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DataFolderLock lock(dir.Path());
    const char state = lock.GetState() == State::Held ? 'H' : 'x';
    if (::write(ready[1], &state, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char state = 0;
  ASSERT_EQ(::read(ready[0], &state, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(state, 'H');
  EXPECT_EQ(DataFolderLock(dir.Path()).GetState(), State::InUse);

  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / DataFolderLock::FILE_NAME));
  EXPECT_EQ(DataFolderLock(dir.Path()).GetState(), State::Held);
}

TEST(DataFolderLock, AMissingFolderFailsWithAReason) {
  testing::TempDir dir;
  DataFolderLock lock(dir.Path() / "absent");
  EXPECT_EQ(lock.GetState(), State::Failed);
  EXPECT_NE(lock.Error().find("absent"), std::string::npos) << lock.Error();
}

}  // namespace
}  // namespace hopscape
