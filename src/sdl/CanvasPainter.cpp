/*
 * Turns the UI's canvases into SDL draw calls. Draw collects and sorts the active root canvases,
 * and DrawTree walks each one recursively, setting the clip for a graphic before handing it to
 * DrawImage or to the text textures. DrawImage sends 360-degree radial fills on to DrawRadial and
 * sprites to the sprite painter, and fills plain rectangles itself. The methods share the view and
 * the remembered clip, which Draw must set up first, since ToOutput and ClipTo read them.
 */
#include "sdl/CanvasPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "platform/engine/GameObject.h"
#include "platform/engine/MathConstants.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "sdl/MaterialLook.h"
#include "sdl/PixelEffects.h"
#include "sdl/SpritePainter.h"
#include "sdl/SpriteTextures.h"
#include "sdl/TextTextures.h"

namespace hopscape::sdl {

namespace {

// Radial fills are drawn as a fan of triangles, one per this many degrees at most.
constexpr float FanStep = 5;

// Clamps before rounding, so a value outside 0 to 1 cannot wrap round in the byte: 1.2 gives 255,
// and 0.5 gives 127.5, rounded to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ColourOf(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// At least 1, so a side that rounds to nothing still asks for a raster with a pixel in it.
int Pixels(float side) { return std::max(1, static_cast<int>(std::lround(side))); }

// A root canvas's place in the drawing: its order, then its scene's loading, then its place there.
auto DrawKey(const Canvas* c) {
  const GameObject& object = c->GetGameObject();
  const Scene* scene = object.GetScene();
  // Tuples compare from left to right, so the scene handle counts only between equal sorting
  // orders, and the sibling index only within one scene. A canvas without a scene takes handle 0.
  return std::make_tuple(c->SortingOrder(), scene ? scene->Handle() : 0, object.GetTransform().GetSiblingIndex());
}

// The point where a ray from the centre of the unit square at `degrees` (counter-clockwise from
// +x) leaves it.
Vector2 SquareEdge(float degrees) {
  const float a = DegreesToRadians(degrees);
  const Vector2 d{std::cos(a), std::sin(a)};
  // Stretches the direction until its longer component is 0.5, half the square's side. At 45
  // degrees both components are about 0.707, so t is about 0.707 and the point is the corner (1,
  // 1). The divisor cannot be 0, as sine and cosine are never both 0.
  const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
  return {0.5f + d.x * t, 0.5f + d.y * t};
}

}  // namespace

Vector2 CanvasPainter::ToOutput(const Transform& transform, Vector2 local) const {
  // The world x and y of a UI transform are taken as game screen pixels, which the view then maps
  // to the output.
  const Vector3 screen = transform.LocalToWorldMatrix().MultiplyPoint({local.x, local.y, 0});
  return _view.ToOutput({screen.x, screen.y});
}

bool CanvasPainter::ClipTo(const std::optional<Rect>& clip) {
  SDL_Rect want{_view.X, _view.Y, _view.Width, _view.Height};
  if (clip) {
    // Game y grows upwards while SDL's grows downwards, so the mask's top-left corner is at y +
    // height.
    const Vector2 topLeft = _view.ToOutput({clip->x, clip->y + clip->height});
    const SDL_Rect mask{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                        static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))};
    if (!SDL_IntersectRect(&want, &mask, &want)) return false;
  }
  // The renderer is told only when the rectangle changes, so neighbouring graphics under one mask
  // share a single call.
  if (!_clip || !SDL_RectEquals(&*_clip, &want)) {
    SDL_RenderSetClipRect(&_renderer, &want);
    _clip = want;
  }
  return true;
}

void CanvasPainter::Draw(const Letterbox& view) {
  _view = view;
  _drawn = 0;
  // The last Draw ended by lifting the renderer's clip, so the remembered one no longer holds;
  // without this reset the first ClipTo could skip a call it needs.
  _clip.reset();
  UISystem* ui = UISystem::Find();
  if (!ui) return;
  _canvases.clear();
  for (const Canvas* c : ui->Canvases().Items())
    if (c->IsActiveAndEnabled() && c->IsRootCanvas()) _canvases.push_back(c);
  std::sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) { return DrawKey(a) < DrawKey(b); });
  for (const Canvas* c : _canvases) DrawTree(c->GetGameObject());
  SDL_RenderSetClipRect(&_renderer, nullptr);
}

void CanvasPainter::DrawTree(const GameObject& object) {
  // An inactive object hides its whole subtree, whereas a disabled graphic below is skipped alone
  // and its children still draw.
  if (!object.ActiveSelf()) return;
  const Transform& transform = object.GetTransform();
  object.ForEachComponent([&](Component& component) {
    const auto* graphic = dynamic_cast<const Graphic*>(&component);
    if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->GetRectTransform()) return;
    const auto clip = graphic->ClipRect();
    if ((clip && graphic->IsCulled()) || !ClipTo(clip)) return;
    const Vector2 origin = ToOutput(transform, {0, 0});
    // Maps the local origin and the two unit points, then subtracts the origin, which leaves the
    // local x and y axes as output vectors with any rotation and scale in them.
    const OutputFrame frame{origin, ToOutput(transform, {1, 0}) - origin, ToOutput(transform, {0, 1}) - origin};
    if (const auto* image = dynamic_cast<const Image*>(graphic)) {
      DrawImage(*image, frame);
    } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
      _texts.Draw(*text, frame);
    } else {
      return;
    }
    // Counts each image or text handed on, even if DrawImage then returns early.
    ++_drawn;
  });
  for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    if (const Transform* child = transform.GetChild(i)) DrawTree(child->GetGameObject());
}

void CanvasPainter::DrawImage(const Image& image, const OutputFrame& frame) {
  MaterialLook look;
  if (const Material* material = image.GetMaterial()) look = MaterialLook::Of(*material);
  const Color colour = image.DrawColor();
  if (colour.a <= 0 || look.Invisible()) return;
  // This fill is not a rectangle, so it leaves before FilledRect is used; other fill methods go on
  // with the part FilledRect gives.
  if (image.GetType() == Image::Type::Filled && image.GetFillMethod() == Image::FillMethod::Radial360) {
    DrawRadial(image, image.GetTransform());
    return;
  }
  const Rect full = image.GetRectTransform()->LocalRect();
  const Rect shown = image.FilledRect();
  // Besides skipping empty images, this keeps the divisions by the full size below from dividing
  // by 0.
  if (!(shown.width > 0 && shown.height > 0 && full.width > 0 && full.height > 0)) return;
  const auto quad = Place(frame, shown);
  if (!quad) return;

  if (const SpriteHandle& sprite = image.GetSprite()) {
    std::optional<SpritePart> part;
    if (shown != full) {
      const auto whole = Place(frame, full);
      if (!whole) return;
      // The part is in fractions of the full rectangle, measured from the top. With a height of
      // 100 and only the bottom 25 shown, it starts at (0 + 100 - 0 - 25) / 100 = 0.75 and is 0.25
      // high. The pixel sizes are those of the whole rectangle, not of the part.
      part = SpritePart{{(shown.x - full.x) / full.width, (full.y + full.height - shown.y - shown.height) / full.height,
                         shown.width / full.width, shown.height / full.height},
                        Pixels(whole->Width), Pixels(whole->Height)};
    }
    _painter.Draw(*sprite, *quad, colour, look, part);
    return;
  }

  const SDL_Color c = ColourOf(Times(colour, look.Multiply));
  // A faint alpha above 0 can still round to 0 here: 0.001 becomes 0.255, then 0.
  if (c.a == 0) return;
  if (quad->Upright()) {
    SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&_renderer, c.r, c.g, c.b, c.a);
    const SDL_FRect r{quad->X, quad->Y, quad->Width, quad->Height};
    SDL_RenderFillRectF(&_renderer, &r);
    return;
  }
  // SDL's rectangle fill cannot be rotated, so a turned rectangle is drawn as two triangles
  // sharing the diagonal from corner 0 to corner 2.
  const Transform& t = image.GetTransform();
  const std::array<Vector2, 4> corners{ToOutput(t, {shown.x, shown.y}), ToOutput(t, {shown.x + shown.width, shown.y}),
                                       ToOutput(t, {shown.x + shown.width, shown.y + shown.height}),
                                       ToOutput(t, {shown.x, shown.y + shown.height})};
  std::array<SDL_Vertex, 4> v{};
  for (std::size_t i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, c, {0, 0}};
  static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(&_renderer, nullptr, v.data(), 4, indices, 6);
}

void CanvasPainter::DrawRadial(const Image& image, const Transform& transform) {
  const float amount = image.FillAmount();
  if (amount <= 0) return;
  MaterialLook look;
  if (const Material* material = image.GetMaterial()) look = MaterialLook::Of(*material);
  const SDL_Color c = ColourOf(Times(image.DrawColor(), look.Multiply));
  const Rect full = image.GetRectTransform()->LocalRect();

  SDL_Texture* texture = nullptr;
  if (const SpriteHandle& sprite = image.GetSprite()) {
    const Vector2 a = ToOutput(transform, {full.x, full.y});
    // Measures the transformed edges rather than their x and y extents, so a rotated image asks
    // for the same raster size as an upright one.
    const float w = (ToOutput(transform, {full.x + full.width, full.y}) - a).Magnitude();
    const float h = (ToOutput(transform, {full.x, full.y + full.height}) - a).Magnitude();
    SpriteTextures::Raster* raster = _sprites.Pick(*sprite, Pixels(w), Pixels(h));
    if (!raster) return;
    texture = _sprites.Texture(*sprite, *raster, {SpriteTextures::Look::Colour, DissolveStep(look.Dissolve), 0});
    if (!texture) return;
    // The vertices carry the colour; whatever an earlier copy left on the texture must not.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }

  // Origins: 0 bottom, 1 right, 2 top, 3 left; angles counter-clockwise from +x.
  static constexpr float starts[4] = {-90, 0, 90, 180};
  const float start = starts[std::clamp(image.FillOrigin(), 0, 3)];
  // Negative is clockwise. A quarter filled clockwise from the top starts at 90 and sweeps -90,
  // ending at 0, the right side.
  const float sweep = 360.0f * amount * (image.FillClockwise() ? -1.0f : 1.0f);
  std::vector<SDL_Vertex> v;
  auto add = [&](Vector2 unit) {
    const Vector2 p = ToOutput(transform, {full.x + unit.x * full.width, full.y + unit.y * full.height});
    // Texture rows run downwards, hence 1 - unit.y.
    v.push_back({{p.x, p.y}, c, {unit.x, 1 - unit.y}});
  };
  add({0.5f, 0.5f});
  // Steps from the start, which lies on a whole multiple of 90 degrees, so each corner of the
  // square is a vertex of the fan.
  const int steps = static_cast<int>(std::floor(std::abs(sweep) / FanStep));
  for (int i = 0; i <= steps; ++i) add(SquareEdge(start + std::copysign(FanStep * static_cast<float>(i), sweep)));
  // Closes the part of a step left over. An amount of 0.33 sweeps 118.8 degrees: 23 steps reach
  // 115, and this adds the point at 118.8.
  if (std::abs(sweep) > FanStep * static_cast<float>(steps)) add(SquareEdge(start + sweep));
  // SDL takes the blend mode from the renderer when the geometry has no texture, and from the
  // texture otherwise, so both are set.
  SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_BLEND);
  std::vector<int> indices;
  // Each triangle joins the centre, vertex 0, to two neighbouring points on the edge.
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  if (!indices.empty())
    SDL_RenderGeometry(&_renderer, texture, v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()));
}

}  // namespace hopscape::sdl
