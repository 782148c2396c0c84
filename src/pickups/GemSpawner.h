#pragma once
// GemSpawner: a fixed gem point of the stage. A while after each round starts it puts one gem
// at its own position; a gem of the last round still lying there goes first.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class Gem;
struct GameFlowEvent;

class GemSpawner final : public Component {
 public:
  /// Seconds after the round's start before the gem appears.
  float Delay = 0;

  /// The gem it put out last, while it lies there (null once it was taken or went).
  Gem* CurrentGem() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGameFlow(const GameFlowEvent& event);
  Task<void> SpawnAfterDelay();

  Subscription _gameFlow;
  Ref<Gem> _gem;
  unsigned _gemHandOut = 0;  // the gem's hand-out that put it here: a later one serves elsewhere
};

}  // namespace hopscape
