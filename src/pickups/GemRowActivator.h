#pragma once
// GemRowActivator: keeps the HUD's gem row hidden from the start of a round until the first gem
// of it is collected.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"

namespace hopscape {

class GameObject;
class GemSlot;
struct GameFlowEvent;
struct GemEvent;

class GemRowActivator final : public Component {
 public:
  /// The row shown and hidden (not this component's own object).
  Ref<GameObject> GemRow;
  /// The row's slots.
  std::vector<Ref<GemSlot>> GemSlots;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGameFlow(const GameFlowEvent& event);
  void OnGem(const GemEvent& event);

  Subscription _gameFlow;
  Subscription _gems;
};

}  // namespace hopscape
