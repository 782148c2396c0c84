#pragma once
// SpriteFlicker: blinks the sprite renderers on an object and below it (hiding them, or tinting
// them with a colour) and puts them back afterwards. The look at a time is a function of the time
// since Begin alone, so a flicker plays the same at any frame rate. An object without sprite
// renderers blinks by its active switch instead. Used by Health's damage flicker and by the
// flicker feedback item.

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class GameObject;
class SpriteRenderer;

enum class FlickerMode {
  /// Renderers (or the object) off and on.
  Visibility,
  /// Renderers tinted FlickerColor and back.
  Color,
};

/// How a flicker looks.
struct FlickerDef {
  FlickerMode Mode = FlickerMode::Visibility;
  /// Length of each half of a blink (hidden, then shown), seconds.
  float Period = 0.05f;
  /// Tint of the Color mode.
  hopscape::Color FlickerColor{1, 0.3f, 0.3f, 1};
};

class SpriteFlicker {
 public:
  SpriteFlicker() = default;
  SpriteFlicker(const SpriteFlicker&) = delete;
  SpriteFlicker& operator=(const SpriteFlicker&) = delete;

  /// Starts blinking `target`'s renderers (restoring an earlier flicker first). The object's own
  /// active switch is used only when it has no renderers and `mayDeactivate` allows it (never for
  /// an object that holds the code driving the flicker).
  void Begin(GameObject& target, const FlickerDef& def, bool mayDeactivate);
  /// Shows the look `elapsed` seconds after Begin: hidden (or tinted) in the first half of each
  /// blink.
  void Apply(double elapsed);
  /// Puts back what Begin found and lets go of the targets (owners call it when they stop, at
  /// the latest in OnDisable).
  void Restore();
  bool Active() const { return _active; }

 private:
  struct Saved {
    Ref<SpriteRenderer> Renderer;
    bool Enabled = true;
    hopscape::Color Tint;
  };
  std::vector<Saved> _saved;
  Ref<GameObject> _object;  // blinked by its active switch (no renderers)
  bool _objectWasActive = true;
  FlickerDef _def;
  bool _active = false;
};

}  // namespace hopscape
