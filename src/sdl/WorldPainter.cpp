/*
 * Paints one frame of the stage: fills the camera's part of the output with the sky colour, clips
 * to it, then turns each sprite's transform into an output quad for the sprite painter. World
 * points pass through the camera to game screen pixels, then through the letterbox to output
 * pixels. Without a main camera, or with its viewport outside the view, nothing is painted and the
 * count stays 0.
 */
#include "sdl/WorldPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteRendererSystem.h"
#include "sdl/MaterialLook.h"
#include "sdl/QuadPlacement.h"
#include "sdl/SpritePainter.h"

namespace hopscape::sdl {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Strict comparisons: boxes that merely share an edge do not overlap, so a quad ending at x = 100
// misses a clip starting there.
bool Overlaps(const Rect& a, const SDL_Rect& b) {
  return a.x < static_cast<float>(b.x + b.w) && a.x + a.width > static_cast<float>(b.x) &&
         a.y < static_cast<float>(b.y + b.h) && a.y + a.height > static_cast<float>(b.y);
}

}  // namespace

void WorldPainter::Draw(const Letterbox& view) {
  _drawn = 0;
  Camera* camera = Camera::Main();
  if (!camera) return;

  // The camera's viewport on the output (its pixel rect is in game screen pixels, y up).
  const Rect pixels = camera->PixelRect();
  const Vector2 topLeft = view.ToOutput({pixels.x, pixels.y + pixels.height});
  SDL_Rect clip{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
                static_cast<int>(std::lround(pixels.width)), static_cast<int>(std::lround(pixels.height))};
  const SDL_Rect viewRect{view.X, view.Y, view.Width, view.Height};
  if (!SDL_IntersectRect(&clip, &viewRect, &clip)) return;
  const Color sky = camera->BackgroundColor();
  SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(&_renderer, Channel(sky.r), Channel(sky.g), Channel(sky.b), 255);
  SDL_RenderFillRect(&_renderer, &clip);
  SDL_RenderSetClipRect(&_renderer, &clip);

  auto toOutput = [&](const Vector3& world) {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return view.ToOutput({s.x, s.y});
  };
  SpriteRendererSystem::Current().DrawOrder(_order);
  for (SpriteRenderer* r : _order) {
    const Matrix4x4 toWorld = r->GetTransform().LocalToWorldMatrix();
    const Vector2 origin = toOutput(toWorld.MultiplyPoint({0, 0, 0}));
    // Subtracting the origin leaves the object's unit axes as output vectors, whose directions and
    // lengths carry its rotation and scale.
    const OutputFrame frame{origin, toOutput(toWorld.MultiplyPoint({1, 0, 0})) - origin,
                            toOutput(toWorld.MultiplyPoint({0, 1, 0})) - origin};
    auto quad = Place(frame, r->LocalRect());
    if (!quad || !Overlaps(Bounds(*quad), clip)) continue;
    // Toggles the flip Place chose, so a renderer flip on an already mirrored quad cancels out.
    quad->FlipX ^= r->FlipX();
    quad->FlipY ^= r->FlipY();
    _painter.Draw(*r->GetSprite(), *quad, r->GetColor(), MaterialLook::Of(r->GetSharedMaterial()));
    ++_drawn;
  }
  // The clip is renderer state and would confine whatever is drawn next.
  SDL_RenderSetClipRect(&_renderer, nullptr);
}

}  // namespace hopscape::sdl
