/*
 * Keeps an image's sprite and fill settings, derives the drawn part of its rectangle from them,
 * and offers the sprite's size to layouts. Only a change of sprite marks the layout dirty, since
 * the fill does not affect the preferred size.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace hopscape {

void Image::SetSprite(SpriteHandle sprite) {
  if (sprite == _sprite) return;
  _sprite = std::move(sprite);
  SetLayoutDirty();
}

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

Rect Image::FilledRect() const {
  const RectTransform* rect = GetRectTransform();
  if (!rect) return {};
  Rect r = rect->LocalRect();
  if (_type != Type::Filled) return r;
  if (_fillMethod == FillMethod::Horizontal) {
    const float w = r.width * _fillAmount;
    // With origin 1 the right edge stays put: width 200 at amount 0.25 leaves w = 50 and moves x
    // by 150.
    if (_fillOrigin == 1) r.x += r.width - w;
    r.width = w;
  } else if (_fillMethod == FillMethod::Vertical) {
    const float h = r.height * _fillAmount;
    if (_fillOrigin == 1) r.y += r.height - h;
    r.height = h;
  }
  return r;
}

void Image::SetNativeSize() {
  RectTransform* rect = GetRectTransform();
  if (!rect || !_sprite) return;
  const Rect area = _sprite->Area();
  rect->SetSize({area.width, area.height});
}

float Image::PreferredWidth() const { return _sprite ? _sprite->Area().width : 0; }

float Image::PreferredHeight() const { return _sprite ? _sprite->Area().height : 0; }

}  // namespace hopscape
