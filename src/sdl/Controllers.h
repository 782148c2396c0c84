#pragma once
// Controllers: game controllers through SDL's game controller API. Every controller plugged in
// is opened; its A button is a tap for the goat (it jumps) and the confirm key of the dialogs,
// its B button is the back key. The front end hands it its controller events.

#include <SDL.h>

#include <vector>

namespace hopscape {
class InputButton;
}

namespace hopscape::sdl {

class TapRouter;

class Controllers {
 public:
  /// Starts SDL's controller subsystem (a warning, and no controllers, when it cannot start).
  Controllers();
  ~Controllers();
  Controllers(const Controllers&) = delete;
  Controllers& operator=(const Controllers&) = delete;

  /// Handles a controller event (added, removed, button); false for any other event.
  bool Handle(const SDL_Event& event, TapRouter& taps, InputButton& confirm, InputButton& back);

 private:
  bool _started = false;
  std::vector<SDL_GameController*> _open;
};

}  // namespace hopscape::sdl
