/*
 * Keeps the list of open SDL controllers in step with plug and unplug events, and turns A and B
 * presses into taps and button presses on the objects passed to Handle. The constructor starts the
 * subsystem and the destructor closes what is still open before stopping it.
 */
#include "sdl/Controllers.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/input/InputButton.h"
#include "sdl/TapRouter.h"

namespace hopscape::sdl {

namespace {
// The A button's taps are told apart from the space bar's, so both may hold the jump at once.
constexpr TapSource A_BUTTON{TapSource::Kind::Key, 1};
}  // namespace

Controllers::Controllers() {
  _started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!_started) Log::Warning(std::string("Controllers: SDL's game controllers could not start (") + SDL_GetError() + ")");
}

Controllers::~Controllers() {
  // Handles must be closed while the subsystem still runs, so this comes before the quit.
  for (SDL_GameController* c : _open) SDL_GameControllerClose(c);
  if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Controllers::Handle(const SDL_Event& event, TapRouter& taps, InputButton& confirm, InputButton& back) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // In an added event `which` is a device index, but in a removed event it is an instance id,
      // so the removal below compares ids instead of looking up an index.
      if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
        _open.push_back(c);
        Log::Info(std::string("Controllers: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "a controller") + " plugged in");
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      std::erase_if(_open, [&](SDL_GameController* c) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != event.cdevice.which) return false;
        SDL_GameControllerClose(c);
        return true;
      });
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
        if (down) {
          taps.Down(A_BUTTON);
          confirm.Press();
        } else {
          taps.Up(A_BUTTON);
          confirm.Release();
        }
      } else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
        if (down) back.Press();
        else back.Release();
      }
      // Other buttons do nothing but still count as handled.
      return true;
    }
    default: return false;
  }
}

}  // namespace hopscape::sdl
