/*
 * Counts each call at once but changes state and answers only in jobs posted to the scheduler, so
 * a test must drain it to see a result. Sign-ins and code requests draw on one counter. The public
 * fields are both the script and the record: tests set the answers and read back the calls.
 */
#pragma once
// FakePlayGamesClient: a scripted games-service client for tests. Sign-ins answer `AnswerSignIn`
// and hand out codes "code-1", "code-2", ... (one per sign-in or request), on a later drain of the
// main-thread scheduler.
#include <string>
#include <vector>

#include "platform/social/IPlayGamesClient.h"
#include "platform/tasks/Scheduler.h"

namespace hopscape {

class FakePlayGamesClient final : public IPlayGamesClient {
 public:
  bool Authenticated() const override { return SignedIn; }
  void Authenticate(std::function<void(bool)> onDone) override {
    ++AuthenticateCalls;
    Scheduler::Main().Post([this, onDone = std::move(onDone)] {
      // Read when the job runs, so a test can still change the answer between the call and the
      // drain.
      if (AnswerSignIn) {
        SignedIn = true;
        // A sign-in followed by one request gives "code-1" then "code-2"; a refused sign-in uses
        // up no number, and SignInServerAuthCode keeps returning "code-1".
        _signInCode = NextCode();
      }
      if (onDone) onDone(AnswerSignIn);
    });
  }
  std::string LocalUserId() const override { return SignedIn ? UserId : std::string(); }
  std::string LocalUserName() const override { return SignedIn ? UserName : std::string(); }
  void Configure(const PlayGamesClientConfiguration& configuration) override { Configured.push_back(configuration); }
  void EnableDebugLog(bool enabled) override { DebugLog = enabled; }
  std::string SignInServerAuthCode() const override { return _signInCode; }
  void RequestServerAuthCode(std::function<void(std::string)> onCode) override {
    ++CodeRequests;
    Scheduler::Main().Post([this, onCode = std::move(onCode)] {
      if (onCode) onCode(SignedIn ? NextCode() : std::string());
    });
  }

  bool SignedIn = false;
  bool AnswerSignIn = true;
  bool DebugLog = false;
  std::string UserId = "g-1234";
  std::string UserName = "Lunar Billy";
  int AuthenticateCalls = 0;
  int CodeRequests = 0;
  std::vector<PlayGamesClientConfiguration> Configured;

 private:
  std::string NextCode() { return "code-" + std::to_string(++_codes); }
  std::string _signInCode;
  int _codes = 0;
};

}  // namespace hopscape
