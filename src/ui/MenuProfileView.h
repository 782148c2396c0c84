#pragma once
// MenuProfileView: the player's name, level and progress to the next level on the main menu,
// shown once the profile has loaded (hidden until then, and when it cannot load).

#include "nlohmann/json_fwd.hpp"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class DareAvatar;
class GameObject;
class SimpleProgressBar;
class Text;

class MenuProfileView final : public Component {
 public:
  /// Shown with the profile.
  Ref<GameObject> Panel;
  /// The player's own goat.
  Ref<DareAvatar> Avatar;
  Ref<Text> Name;
  Ref<Text> Level;
  Ref<SimpleProgressBar> XpBar;

  /// How far `xp` is from the start of `level` to the start of the next, 0 to 1, by the level
  /// table of the title data ({"2": {"Level": 2, "XP": 100}, ...}); 1 at the last level, 0 when
  /// the table does not know the level.
  static float LevelFraction(const nlohmann::json& table, int level, int xp);

 protected:
  void Start() override;

 private:
  Task<void> Show();
};

}  // namespace hopscape
