#pragma once
// Graphic: the base of everything a canvas draws (images, texts). It holds the colour, the tint
// its control gives it, an optional material, and whether it catches the pointer. The renderer
// reads the model; nothing here draws.

#include <optional>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/render/Material.h"
#include "platform/render/Rect.h"
#include "platform/ui/LayoutInterfaces.h"

namespace hopscape {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  /// The colour the graphic is drawn with (white leaves a sprite as it is).
  Color GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  /// A colour multiplied into GetColor() when drawing; buttons tint their graphic with it.
  Color Tint() const { return _tint; }
  void SetTint(const Color& tint) { _tint = tint; }
  /// The colour to draw with: colour x tint, its alpha also x every canvas group above.
  Color DrawColor() const;

  /// Whether the graphic catches the pointer (and so hides what lies under it from it).
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }

  /// The material drawn with, or null for the default one.
  Material* GetMaterial() const { return _material.Get(); }
  void SetMaterial(Material* material) { _material = material; }

  /// Its object's RectTransform, or null when the object has a plain Transform.
  RectTransform* GetRectTransform() const;
  /// The nearest canvas on its object or above it, or null.
  Canvas* GetCanvas() const;

  /// The screen rectangle the RectMask2D components above clip it to, or none.
  std::optional<Rect> ClipRect() const;
  /// True when a mask above hides it completely (the renderer skips it).
  bool IsCulled() const;
  /// True when a screen point hits it for input: active, a raycast target under a canvas, on
  /// its rectangle and inside every mask above, and no canvas group above lets the pointer
  /// through.
  bool IsRaycastHit(Vector2 screen) const;

 protected:
  Graphic() = default;
  /// Subclasses that override these call them.
  void OnEnable() override;
  void OnDisable() override;
  /// Asks for the layout around this graphic to be rebuilt at the end of the frame (its
  /// content or size preferences changed).
  void SetLayoutDirty();
  /// The graphic's size preferences, for graphics that have them (texts, images).
  virtual ILayoutElement* AsLayoutElement() { return nullptr; }

 private:
  Color _color = Color::White();
  Color _tint = Color::White();
  Ref<Material> _material;
  bool _raycastTarget = true;
  int _slot = -1;
};

}  // namespace hopscape
