/*
 * Follows a round from its creation through its end to the outcome of its save. EndAndStartSaving
 * opens a saving task, and SetSaveSuccess completes that task and raises one of two flags; without
 * an open save it throws. Ending the round again clears the flags and opens a new task, while a
 * task handed out earlier keeps its own result.
 */
#include "backend/Round.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/TestWorld.h"

namespace hopscape {
namespace {

using RoundTest = testing::WorldTest;

TEST_F(RoundTest, AnOfflineRoundHasAFreshGuidAndNoBackendState) {
  const Round round = Round::NewOfflineRound();
  // A GUID written with hyphens has 32 hex digits and 4 hyphens, 36 characters in all.
  EXPECT_EQ(round.Id().size(), 36u);
  EXPECT_EQ(round.ToString(), round.Id()) << "the text form is the round id";
  EXPECT_NE(Round::NewOfflineRound().Id(), round.Id());
  EXPECT_FALSE(round.Online());
  EXPECT_EQ(round.StartLevel(), 0);
  EXPECT_FALSE(round.Ended());
  EXPECT_FALSE(round.SaveFailed());
  EXPECT_FALSE(round.SaveSucceeded());
  EXPECT_FALSE(round.SavingTask().Valid()) << "nothing to wait for before the round end";
}

TEST_F(RoundTest, AConfirmedRoundKeepsTheBackendsIdAndTheStartLevel) {
  const Round round("4F0A-17", 6);
  EXPECT_TRUE(round.Online());
  EXPECT_EQ(round.StartLevel(), 6);
  EXPECT_EQ(round.ToString(), "4F0A-17");
  EXPECT_THROW(Round("", 6), std::invalid_argument);
}

TEST_F(RoundTest, TheSaveOutcomeSetsOneFlagAndCompletesTheSavingTask) {
  for (const bool success : {true, false}) {
    SCOPED_TRACE(success ? "saved" : "not saved");
    Round round = Round::NewOfflineRound();
    EXPECT_THROW(round.SetSaveSuccess(success), std::logic_error) << "no round end started";
    round.EndAndStartSaving();
    EXPECT_TRUE(round.Ended());
    // Taken before the outcome is set, so the checks below show that a handle already held by a
    // waiter completes.
    const Task<bool> saving = round.SavingTask();
    ASSERT_TRUE(saving.Valid());
    EXPECT_FALSE(saving.IsCompleted());

    round.SetSaveSuccess(success);
    EXPECT_EQ(round.SaveSucceeded(), success);
    EXPECT_EQ(round.SaveFailed(), !success);
    ASSERT_TRUE(saving.IsCompleted());
    EXPECT_EQ(saving.Result(), success);
    // The opposite value is passed on purpose: if the second call were accepted, both flags would
    // flip and the next two checks would fail.
    EXPECT_THROW(round.SetSaveSuccess(!success), std::logic_error) << "one outcome per round end";
    EXPECT_EQ(round.SaveSucceeded(), success) << "a refused outcome changes nothing";
    EXPECT_EQ(round.SaveFailed(), !success);
  }
}

TEST_F(RoundTest, ARetryClearsTheOutcomeAndWaitsOnANewTask) {
  Round round("r-2", 3);
  round.EndAndStartSaving();
  const Task<bool> first = round.SavingTask();
  round.SetSaveSuccess(false);

  round.EndAndStartSaving();
  EXPECT_TRUE(round.Ended());
  EXPECT_FALSE(round.SaveFailed());
  EXPECT_FALSE(round.SaveSucceeded());
  const Task<bool> retry = round.SavingTask();
  EXPECT_FALSE(retry == first);
  EXPECT_FALSE(retry.IsCompleted());

  round.SetSaveSuccess(true);
  EXPECT_TRUE(retry.Result());
  EXPECT_FALSE(first.Result()) << "the failed attempt keeps its outcome";
  EXPECT_FALSE(round.SaveFailed());
  EXPECT_EQ(round.Id(), "r-2");
}

}  // namespace
}  // namespace hopscape
