#pragma once
// DogePrice: the menu's coin price ticker. It fetches the quote from the price service (the
// "CoinPriceUrl" setting) when it starts and on RefreshPrice(), and shows one of three panels:
// loading, failed, or the price with the time of its quote.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class DynamicText;
class GameObject;

class DogePrice : public Component {
 public:
  Ref<GameObject> LoadingPanel;
  Ref<GameObject> FailPanel;
  Ref<GameObject> PricePanel;
  /// Template with {price}, {prefix} and {suffix}.
  Ref<DynamicText> PriceText;
  /// Template with {time}.
  Ref<DynamicText> DateText;

  /// Fetches and shows the price (the loading panel meanwhile).
  void RefreshPrice();
  /// Shows `panel` and hides the other two.
  void ShowPanel(GameObject* panel);

 protected:
  void Start() override { RefreshPrice(); }

 private:
  hopscape::Task<void> Fetch();
};

}  // namespace hopscape
