#include "sdl/TapRouter.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/UIInput.h"

namespace hopscape::sdl {

void TapRouter::Down(TapSource source, Vector2 screen) {
  if (std::find(_holders.begin(), _holders.end(), source) != _holders.end()) return;  // a repeat
  if (source.IsPointer()) {
    // Asked before the press is queued: the answer is about the UI as the player sees it now.
    const bool overUI = _ui.IsPointerOverUI(screen);
    if (!_uiPointer) {
      _uiPointer = source;
      _uiPosition = screen;
      _ui.PointerDown(screen);
    }
    if (overUI) return;
  }
  Hold(source);
}

void TapRouter::Hold(TapSource source) {
  InputButton& jump = _input.Jump();
  // Another holder keeps the button down: release first so this tap reads as a new press.
  if (!_holders.empty()) jump.Release();
  jump.Press();
  _holders.push_back(source);
}

void TapRouter::Up(TapSource source, Vector2 screen) {
  if (_uiPointer && *_uiPointer == source) {
    _ui.PointerUp(screen);
    _uiPointer.reset();
  }
  const auto it = std::find(_holders.begin(), _holders.end(), source);
  if (it == _holders.end()) return;
  _holders.erase(it);
  if (_holders.empty()) _input.Jump().Release();
}

void TapRouter::Move(TapSource source, Vector2 screen) {
  // The mouse hovers while nothing is down; otherwise only the pointer the UI follows moves it.
  const bool follows = _uiPointer ? *_uiPointer == source : source.What == TapSource::Kind::Mouse;
  if (!follows) return;
  if (_uiPointer) _uiPosition = screen;
  _ui.PointerMove(screen);
}

void TapRouter::Scroll(Vector2 screen, float notches) { _ui.Scroll(screen, notches); }

void TapRouter::ReleaseAll() {
  if (_uiPointer) {
    _ui.PointerUp(_uiPosition);
    _uiPointer.reset();
  }
  if (_holders.empty()) return;
  _holders.clear();
  _input.Jump().Release();
}

}  // namespace hopscape::sdl
