/*
 * Supplies the building blocks of the menu screens: a canvas with its backdrop, and helpers that
 * create a UI object under a parent, place it and give it an image, text or button. Placement goes
 * through Place, which sets one point as both anchor and pivot, or through stretched anchors for
 * elements that follow their parent's size. Texts come back unplaced, so callers position them
 * afterwards.
 */
#include "content/ScreenParts.h"

#include "core/ResourceCache.h"
#include "core/Svc.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hopscape::content {

using namespace ScreenLook;

namespace {
SpriteHandle SpriteAt(std::string_view path) { return Svc::Get<ResourceCache>().GetResource<Sprite>(path); }

Image& Backdrop(RectTransform& canvas, std::string name, std::string_view path, Vector2 anchor, Vector2 position,
                Vector2 size) {
  Image& image = AddPicture(canvas, std::move(name), path, anchor, position, size);
  image.SetRaycastTarget(false);
  return image;
}
}  // namespace

// With anchor and pivot at the same point, the position is the gap between matching points of
// parent and element. For anchor {0, 1}, position {40, -40} and size {240, 100}, the left edge
// lies 40 from the parent's left and the top edge 40 below its top.
RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform& rect = *RectTransform::Of(object);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

GameObject& AddElement(RectTransform& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject& object = CreateUIObject(std::move(name), &parent);
  Place(object, anchor, position, size);
  return object;
}

GameObject& AddFill(RectTransform& parent, std::string name) {
  GameObject& object = CreateUIObject(std::move(name), &parent);
  RectTransform& rect = *RectTransform::Of(object);
  // Anchors on opposite corners with a zero size delta give exactly the parent's size, and keep it
  // when the parent is resized.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  return object;
}

// The order of creation is the order of drawing: sky, stars, earth, moon, then whatever the caller
// adds to the returned canvas.
RectTransform& BuildScreenCanvas() {
  GameObject& root = CreateUIObject("Canvas");
  root.AddComponent<Canvas>();
  RectTransform& canvas = *RectTransform::Of(root);
  // The sky covers the whole screen: nothing is drawn under it.
  Image& sky = AddFill(canvas, "Sky").AddComponent<Image>();
  sky.SetSprite(SpriteAt("Sprites/Stage/Sky"));
  sky.SetRaycastTarget(false);
  Image& stars = AddFill(canvas, "Stars").AddComponent<Image>();
  stars.SetSprite(SpriteAt("Sprites/Stage/Stars"));
  stars.SetRaycastTarget(false);
  // On 1920 x 1080 the earth spans x 1540 to 1800 and starts 150 below the top. The moon's
  // negative offset pushes its lower left part off the screen: it reaches 640 across and 480 up.
  Backdrop(canvas, "Earth", "Sprites/Stage/Earth", {1, 1}, {-120, -150}, {260, 260});
  Backdrop(canvas, "Moon", "Sprites/Stage/Moon", {0, 0}, {-260, -420}, {900, 900});
  return canvas;
}

// Leaves the rect at its defaults, so the caller has to size and place it. Without a raycast
// target, a label does not catch the clicks meant for the button under it.
Text& AddText(RectTransform& parent, std::string name, std::string_view content, float size, const Color& color,
              Alignment alignment, FontStyle style) {
  GameObject& object = CreateUIObject(std::move(name), &parent);
  Text& text = object.AddComponent<Text>();
  text.SetText(std::string(content));
  text.SetFontSize(size);
  text.SetColor(color);
  text.SetAlignment(alignment);
  text.SetFontStyle(style);
  text.SetRaycastTarget(false);
  return text;
}

Text& AddTitleText(RectTransform& parent, std::string name, std::string_view content, float size) {
  Text& text = AddText(parent, std::move(name), content, size, GOLD, Alignment::MiddleCenter, FontStyle::Bold);
  text.SetWrap(false);
  text.SetOutlineColor(OUTLINE);
  // The outline grows with the letters: about 6.3 at size 88 and 6.9 at 96.
  text.SetOutlineWidth(size / 14);
  return text;
}

// Does not touch the raycast setting, unlike AddPicture; a caller that wants clicks to pass
// through turns it off itself.
Image& AddPanel(RectTransform& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject& object = AddElement(parent, std::move(name), anchor, position, size);
  Image& image = object.AddComponent<Image>();
  image.SetSprite(SpriteAt("Sprites/UI/Panel"));
  return image;
}

Button& AddScreenButton(RectTransform& parent, std::string name, std::string_view label, ScreenButtonStyle style,
                        Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject& object = AddElement(parent, std::move(name), anchor, position, size);
  Image& face = object.AddComponent<Image>();
  // The main style takes its look from a sprite and the flat one from a plain colour, so the
  // caption below is dark on the first and light on the second.
  if (style == ScreenButtonStyle::Main)
    face.SetSprite(SpriteAt("Sprites/UI/Button"));
  else
    face.SetColor(FLAT_BUTTON);
  Button& button = object.AddComponent<Button>();
  RectTransform& rect = *RectTransform::Of(object);
  const bool main = style == ScreenButtonStyle::Main;
  // The label scales with the button's height: a button 100 high gets size 42 as main and 44 as
  // flat.
  Text& caption = AddText(rect, "Label", label, main ? size.y * 0.42f : size.y * 0.44f, main ? OUTLINE : TEXT,
                          Alignment::MiddleCenter, FontStyle::Bold);
  caption.SetWrap(false);
  RectTransform& captionRect = *RectTransform::Of(caption.GetGameObject());
  // Stretched over the button, so centring the text centres it on the face. On a main button 100
  // high the shift below then lifts it by 6.
  captionRect.SetAnchors({0, 0}, {1, 1});
  captionRect.SetSizeDelta({0, 0});
  // The main button's face sits above its rim: the label centres on the face.
  if (main) captionRect.SetAnchoredPosition({0, size.y * 0.06f});
  return button;
}

Image& AddPicture(RectTransform& parent, std::string name, std::string_view path, Vector2 anchor, Vector2 position,
                  Vector2 size) {
  Image& image = AddElement(parent, std::move(name), anchor, position, size).AddComponent<Image>();
  image.SetSprite(SpriteAt(path));
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace hopscape::content
