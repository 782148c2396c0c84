#pragma once
// Selectable: the base of controls (Button, Toggle). It tracks whether the pointer is over it
// and pressing it, and tints its target graphic by state. A control is usable while it is
// enabled, its own switch is on, and no canvas group above it turns interaction off.

#include <cstdint>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace hopscape {

/// The tint of each state, multiplied into the target graphic's colour.
struct ColorBlock {
  Color Normal = Color::White();
  Color Highlighted{0.96f, 0.96f, 0.96f, 1};
  Color Pressed{0.78f, 0.78f, 0.78f, 1};
  Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
  friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class State : std::uint8_t { Normal, Highlighted, Pressed, Disabled };

  /// The control's own switch.
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  /// Enabled, switched on, and allowed by every canvas group above.
  bool IsInteractable() const;

  /// The graphic tinted by state; by default the first graphic on the control's object.
  Graphic* TargetGraphic() const { return _target.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& Colors() const { return _colors; }
  void SetColors(const ColorBlock& colors);

  /// Disabled when not usable, else pressed, else highlighted while the pointer is over it.
  State CurrentState() const;
  /// A press on the control has not been released yet / the pointer is over it.
  bool IsPressed() const { return _pressed; }
  bool IsPointerInside() const { return _inside; }
  /// Re-reads whether the control is usable and re-tints (canvas groups call it on a change).
  void RefreshState();

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerEnter(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;

 protected:
  Selectable() = default;
  /// Subclasses that override these call them.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<Graphic> _target;
  ColorBlock _colors;
  bool _interactable = true;
  bool _pressed = false;
  bool _inside = false;
};

}  // namespace hopscape
