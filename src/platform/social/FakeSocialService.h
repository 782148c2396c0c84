#pragma once
// FakeSocialService: a scripted social service for tests. A sign-in answers `AnswerSignIn` on a
// later drain of the main-thread scheduler (or waits for Finish() when `HoldAnswers`), and every
// request is counted.
#include <functional>
#include <string>
#include <vector>

#include "platform/social/ISocialService.h"
#include "platform/tasks/Scheduler.h"

namespace hopscape {

class FakeSocialService final : public ISocialService {
 public:
  bool Authenticated() const override { return SignedIn; }
  void Authenticate(std::function<void(bool)> onDone) override {
    ++AuthenticateCalls;
    _pending.push_back(std::move(onDone));
    if (!HoldAnswers) Finish();
  }
  std::string LocalUserId() const override { return SignedIn ? UserId : std::string(); }
  std::string LocalUserName() const override { return SignedIn ? UserName : std::string(); }

  /// Answers every sign-in asked for so far with `AnswerSignIn`.
  void Finish() {
    for (auto& onDone : std::exchange(_pending, {}))
      Scheduler::Main().Post([this, onDone = std::move(onDone)] {
        SignedIn = SignedIn || AnswerSignIn;
        if (onDone) onDone(AnswerSignIn);
      });
  }

  bool SignedIn = false;
  bool AnswerSignIn = true;
  bool HoldAnswers = false;
  std::string UserId = "social-id-0001";
  std::string UserName = "Lunar Billy";
  int AuthenticateCalls = 0;

 private:
  std::vector<std::function<void(bool)>> _pending;
};

}  // namespace hopscape
