#include "sdl/TurnedTexture.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/MathConstants.h"
#include "sdl/SpritePainter.h"

namespace hopscape::sdl {

namespace {
constexpr float SAME = 0.01f;  // pixels or degrees within which a quad is the one turned before
bool Near(double a, double b) { return std::abs(a - b) < SAME; }
}  // namespace

bool TurnedTexture::Matches(const SDL_Texture* texture, const Quad& q) const {
  return _turned && texture == _source && Near(q.Angle, _angle) && Near(q.Width, _width) && Near(q.Height, _height) &&
         Near(q.CenterX, _centerX) && Near(q.CenterY, _centerY);
}

bool TurnedTexture::Turn(SDL_Renderer& renderer, SDL_Texture* texture, const Quad& q) {
  _turned.reset();
  // The quad's corners about its pivot, turned clockwise (y runs down the output).
  const double radians = DegreesToRadiansD(q.Angle);
  const auto c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  for (float x : {-q.CenterX, q.Width - q.CenterX})
    for (float y : {-q.CenterY, q.Height - q.CenterY}) {
      const float tx = x * c - y * s, ty = x * s + y * c;
      minX = first ? tx : std::min(minX, tx), maxX = first ? tx : std::max(maxX, tx);
      minY = first ? ty : std::min(minY, ty), maxY = first ? ty : std::max(maxY, ty);
      first = false;
    }
  _offsetX = std::floor(minX) - 1;
  _offsetY = std::floor(minY) - 1;
  _turnedWidth = static_cast<int>(std::ceil(maxX - _offsetX)) + 1;
  _turnedHeight = static_cast<int>(std::ceil(maxY - _offsetY)) + 1;
  TexturePtr turned(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _turnedWidth, _turnedHeight));
  if (!turned) return false;
  SDL_Texture* before = SDL_GetRenderTarget(&renderer);
  if (SDL_SetRenderTarget(&renderer, turned.get()) != 0) return false;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawColor(&renderer, &r, &g, &b, &a);
  SDL_GetRenderDrawBlendMode(&renderer, &drawBlend);
  SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 0);
  SDL_RenderClear(&renderer);
  // Copied as it is, alpha and all, in white and opaque: the colour and the fade are applied
  // when the turned copy is drawn (blending here would darken the soft edges twice).
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  const SDL_FRect at{-_offsetX - q.CenterX, -_offsetY - q.CenterY, q.Width, q.Height};
  const SDL_FPoint pivot{q.CenterX, q.CenterY};
  SDL_RenderCopyExF(&renderer, texture, nullptr, &at, q.Angle, &pivot, SDL_FLIP_NONE);
  SDL_SetRenderTarget(&renderer, before);
  SDL_SetRenderDrawColor(&renderer, r, g, b, a);
  SDL_SetRenderDrawBlendMode(&renderer, drawBlend);
  SDL_SetTextureBlendMode(turned.get(), SDL_BLENDMODE_BLEND);
  _turned = std::move(turned);
  _source = texture;
  _angle = q.Angle;
  _width = q.Width, _height = q.Height, _centerX = q.CenterX, _centerY = q.CenterY;
  return true;
}

bool TurnedTexture::Draw(SDL_Renderer& renderer, SDL_Texture* texture, const Quad& q, const Color& colour) {
  if (!texture) return true;
  // Turned at the texture's own size; a quad drawn larger or smaller (a text still growing)
  // scales the turned copy, since turning and scaling alike about the pivot do not care which
  // comes first.
  int w = 0, h = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  const float scale = q.Width / static_cast<float>(w);
  if (!(scale > 0) || std::abs(q.Height - scale * static_cast<float>(h)) > 0.02f * q.Height + 0.5f) return false;
  Quad own = q;
  own.Width = static_cast<float>(w), own.Height = static_cast<float>(h);
  own.CenterX = q.CenterX / scale, own.CenterY = q.CenterY / scale;
  if (!Matches(texture, own) && !Turn(renderer, texture, own)) return false;
  Quad upright;
  upright.X = q.X + q.CenterX + _offsetX * scale;
  upright.Y = q.Y + q.CenterY + _offsetY * scale;
  upright.Width = static_cast<float>(_turnedWidth) * scale;
  upright.Height = static_cast<float>(_turnedHeight) * scale;
  SpritePainter::Copy(renderer, _turned.get(), upright, colour);
  return true;
}

}  // namespace hopscape::sdl
