#pragma once
// UnopenedCrateBadge: the count of unopened crates on the button that leads to the shop. It stays
// hidden while the player owns every item a crate could bring, and while nothing has loaded.

#include "platform/backend/BackendTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class Badge;

class UnopenedCrateBadge final : public Component {
 public:
  Ref<hopscape::Badge> Badge;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Task<void> Watch();
  void Listen();
  void OnItemChanged(const ItemInstance& item);
  void ShowCrates();

  bool _listening = false;
};

}  // namespace hopscape
