#pragma once
// Image: a sprite (or a plain coloured rectangle when it has none) stretched over its rectangle.
// A filled image shows only part of itself, for progress bars and radial timers.

#include <cstdint>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"

namespace hopscape {

class Image final : public Graphic, public ILayoutElement {
 public:
  enum class Type : std::uint8_t {
    Simple,  ///< the whole sprite over the whole rectangle
    Filled,  ///< the part FillAmount and FillMethod give
  };
  enum class FillMethod : std::uint8_t {
    Horizontal,  ///< grows from the left edge (FillOrigin 0) or the right (1)
    Vertical,    ///< grows from the bottom edge (FillOrigin 0) or the top (1)
    Radial360,   ///< sweeps around the centre from the bottom (0), right (1), top (2) or left (3)
  };

  /// The sprite drawn, or none for a plain rectangle of the colour.
  const SpriteHandle& GetSprite() const { return _sprite; }
  void SetSprite(SpriteHandle sprite);

  /// Whole or filled (see Type); the fill settings below count only for a filled image.
  Type GetType() const { return _type; }
  void SetType(Type type) { _type = type; }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  /// Fraction shown of a filled image, 0 to 1 (clamped).
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  /// Which edge or direction the fill starts from (see FillMethod).
  int FillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { _fillOrigin = origin; }
  /// Radial fills sweep clockwise when true.
  bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

  /// For a filled image with a horizontal or vertical fill, the part of its local rectangle
  /// that is drawn; the whole rectangle otherwise.
  Rect FilledRect() const;
  /// Sizes the rectangle to the sprite's pixel size (nothing without a sprite).
  void SetNativeSize();

  /// The sprite's pixel size is what an image asks a layout for.
  float PreferredWidth() const override;
  float PreferredHeight() const override;

 protected:
  ILayoutElement* AsLayoutElement() override { return this; }

 private:
  SpriteHandle _sprite;
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  float _fillAmount = 1;
  int _fillOrigin = 0;
  bool _fillClockwise = true;
};

}  // namespace hopscape
