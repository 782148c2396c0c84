#pragma once
// Showing one panel of a set, or a whole set at once.

#include <span>

namespace hopscape {

class GameObject;

class UIHelpers {
 public:
  /// Activates `panel` and deactivates every other panel of `panels`.
  static void ShowPanel(GameObject* panel, std::span<GameObject* const> panels);
  /// Activates or deactivates every panel of `panels` (nothing for an empty list).
  static void ShowMultiple(bool show, std::span<GameObject* const> panels);
};

}  // namespace hopscape
