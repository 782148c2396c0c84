#pragma once
// LayoutGroupRefresher: settles layouts now instead of at the end of the frame, for screens that
// change their texts and must be laid out before they are shown or measured (a prompt hiding its
// empty lines).

#include "platform/engine/Component.h"

namespace hopscape {

class GameObject;

class LayoutGroupRefresher : public Component {
 public:
  /// Refresh this object's horizontal / vertical layouts when the component starts.
  bool RefreshHorizontalAtStart = false;
  bool RefreshVerticalAtStart = false;

  /// Brings every canvas up to date with the screen, then rebuilds at once every active
  /// horizontal (vertical, both) layout group on `root` or below it, in child order.
  static void RefreshHorizontal(GameObject& root);
  static void RefreshVertical(GameObject& root);
  static void RefreshBoth(GameObject& root);

 protected:
  void Start() override;
};

}  // namespace hopscape
