#pragma once
// RestartGame: placed in the scene "Restart". When it starts it closes the pause menu, tears the game down (textures,
// materials, every root object but a short list, the persistent scene, every service) and brings
// it up again with the start-up routine, then opens the menu. The process keeps running; what
// survives is the settings store, the event bus's listener lists and the whitelisted objects.

#include <array>
#include <string_view>

#include "platform/engine/Component.h"

namespace hopscape {

class IStartupServices;

class RestartGame : public Component {
 public:
  /// Names of the objects that survive a restart: the analytics client's root and the tween
  /// engine's root.
  static constexpr std::array<std::string_view, 2> WHITELIST = {"(Analytics)", "(Tween Engine)"};
  static bool Whitelisted(std::string_view name);

  /// The scene opened once the game is up again.
  std::string MenuScene = "Menu";
  /// The services the start-up brings up again; they live for the whole process. Without them
  /// nothing is torn down (the error is logged).
  const IStartupServices* StartupServices = nullptr;

 protected:
  void Start() override;

 private:
  Task<void> Restart();
};

}  // namespace hopscape
