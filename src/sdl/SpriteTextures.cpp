/*
 * Turns sprites into SDL textures and keeps them, grouped by file and area, as rasters of
 * different sizes. Pick finds or makes the raster for a size, and Texture then returns its plain
 * base or builds a variant on first use. Both add what they upload to one byte total, which Trim
 * brings back under the budget by dropping whole rasters. The frame counter drives both settling
 * and eviction, so NextFrame has to run once per frame, and raster pointers must not be kept
 * across Trim.
 */
#include "sdl/SpriteTextures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Log.h"

namespace hopscape::sdl {

namespace {

// Sides beyond this are drawn scaled up from a texture of this size: a sprite zoomed far past
// the screen gains nothing from more pixels.
constexpr int LargestSide = 4096;

// Packs the look into the low byte, the dissolve step into the next and the radius above them:
// look 3, step 5, radius 2 gives 0x020503. The step must fit in 8 bits or it would spill into the
// radius, and radii above 255 share one key.
std::uint32_t VariantKey(const SpriteTextures::Variant& v) {
  return static_cast<std::uint32_t>(v.What) | static_cast<std::uint32_t>(v.Dissolve) << 8 |
         static_cast<std::uint32_t>(std::clamp(v.Radius, 0, 255)) << 16;
}

std::size_t BytesOf(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// How far apart two sizes are, as a factor >= 1 of the worse side.
float Stretch(int w0, int h0, int w1, int h1) {
  // The larger side goes on top, so shrinking and growing count alike: 100x50 against 50x50 gives
  // 2 and 1, and the result is 2.
  const float fx = static_cast<float>(std::max(w0, w1)) / static_cast<float>(std::max(1, std::min(w0, w1)));
  const float fy = static_cast<float>(std::max(h0, h1)) / static_cast<float>(std::max(1, std::min(h0, h1)));
  return std::max(fx, fy);
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer& renderer, std::size_t budgetBytes)
    : _renderer(renderer), _budget(budgetBytes), _maxSide(LargestSide) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(&_renderer, &info) == 0) {
    if (info.max_texture_width > 0) _maxSide = std::min(_maxSide, info.max_texture_width);
    if (info.max_texture_height > 0) _maxSide = std::min(_maxSide, info.max_texture_height);
  }
  _maxSide = std::min(_maxSide, MAX_RASTER_SIDE);
}

void SpriteTextures::NextFrame() { ++_frame; }

std::size_t SpriteTextures::TextureCount() const {
  std::size_t n = 0;
  for (const auto& [key, entry] : _entries)
    for (const auto& r : entry.Rasters) n += (r->Base ? 1 : 0) + r->Variants.size();
  return n;
}

// A size first asked for in frame 100 and again in each frame after it settles in frame 112. The
// separate slots let one sprite be drawn at a few sizes in the same frame without resetting each
// other's count.
bool SpriteTextures::Settled(Entry& entry, int width, int height) {
  Pending* slot = nullptr;
  for (Pending& p : entry.Waiting)
    if (p.Width == width && p.Height == height) slot = &p;
  if (!slot) {
    // Take the slot that waited longest without being asked again.
    slot = &*std::min_element(entry.Waiting.begin(), entry.Waiting.end(),
                               [](const Pending& a, const Pending& b) { return a.Last < b.Last; });
    *slot = {width, height, _frame, _frame};
  }
  if (slot->Last + 1 < _frame) slot->First = _frame;  // a gap: start counting again
  slot->Last = _frame;
  return _frame - slot->First >= SettleFrames;
}

SpriteTextures::Raster* SpriteTextures::Pick(const Sprite& sprite, int width, int height) {
  width = std::clamp(width, 1, _maxSide);
  height = std::clamp(height, 1, _maxSide);
  // Looks up through a view so a hit copies no path; the owning key is built only for a new entry.
  const KeyView key{sprite.File.native(), sprite.Area()};
  auto it = _entries.find(key);
  if (it == _entries.end()) it = _entries.emplace(Key{std::string(key.File), key.Area}, Entry{}).first;
  Entry& entry = it->second;
  if (entry.Failed) return nullptr;

  Raster* nearest = nullptr;
  float nearestStretch = std::numeric_limits<float>::infinity();
  for (const auto& r : entry.Rasters) {
    if (r->Width == width && r->Height == height) {
      r->LastDrawn = _frame;
      return r.get();
    }
    const float s = Stretch(r->Width, r->Height, width, height);
    if (s < nearestStretch) {
      nearestStretch = s;
      nearest = r.get();
    }
  }
  // Settled comes last, so sizes that must be rasterised at once never take a waiting slot.
  if (!nearest || nearestStretch > MaxStretch || Settled(entry, width, height)) {
    if (Raster* made = Rasterise(sprite, entry, width, height)) return made;
    // A failed upload leaves Failed unset, so the nearest raster still serves, however far off its
    // size.
    if (entry.Failed || !nearest) return nullptr;
  }
  nearest->LastDrawn = _frame;
  return nearest;
}

SpriteTextures::Raster* SpriteTextures::Rasterise(const Sprite& sprite, Entry& entry, int width, int height) {
  auto pixels = RasteriseSprite(sprite, width, height);
  ++_rasterised;
  if (!pixels) {
    // RasteriseSprite said why; a file that cannot be drawn now will not be drawable later.
    entry.Failed = true;
    return nullptr;
  }
  auto raster = std::make_unique<Raster>();
  raster->Width = pixels->Width;
  raster->Height = pixels->Height;
  raster->Opaque = true;
  for (std::size_t i = 3; i < pixels->Rgba.size() && raster->Opaque; i += 4) raster->Opaque = pixels->Rgba[i] == 255;
  raster->Base = Upload(*pixels);
  if (!raster->Base) return nullptr;
  raster->Bytes = BytesOf(raster->Width, raster->Height);
  raster->LastDrawn = _frame;
  _bytes += raster->Bytes;
  // Rasters are held by pointer, so the address handed out survives later growth of the vector.
  entry.Rasters.push_back(std::move(raster));
  return entry.Rasters.back().get();
}

TexturePtr SpriteTextures::Upload(const PixelBuffer& pixels) {
  TexturePtr texture(
      SDL_CreateTexture(&_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.Width, pixels.Height));
  if (!texture || SDL_UpdateTexture(texture.get(), nullptr, pixels.Rgba.data(), pixels.Width * 4) != 0) {
    Log::Warning(std::string("Renderer: a sprite texture could not be made: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

bool SpriteTextures::EnsurePixels(const Sprite& sprite, Raster& raster) {
  if (raster.Pixels) return true;
  // Rasterise drops its pixels after the upload, so the first variant pays for a second
  // rasterisation, at the raster's own size so the two line up.
  auto pixels = RasteriseSprite(sprite, raster.Width, raster.Height);
  ++_rasterised;
  if (!pixels) return false;
  raster.Pixels = std::move(*pixels);
  // Kept pixels count against the budget too: they live as long as the textures.
  const std::size_t bytes = BytesOf(raster.Width, raster.Height);
  raster.Bytes += bytes;
  _bytes += bytes;
  return true;
}

SDL_Texture* SpriteTextures::Texture(const Sprite& sprite, Raster& raster, const Variant& variant) {
  const int step = std::clamp(variant.Dissolve, 0, DissolveSteps);
  if (variant.What == Look::Colour && step == DissolveSteps) return raster.Base.get();
  const std::uint32_t key = VariantKey({variant.What, step, variant.Radius});
  if (auto it = raster.Variants.find(key); it != raster.Variants.end()) return it->second.get();
  if (!EnsurePixels(sprite, raster)) return nullptr;

  PixelBuffer pixels = *raster.Pixels;
  if (variant.What == Look::Grey) MakeGrey(pixels);
  // Dissolving comes before the shape and the outline, so both are made from the alpha that the
  // dissolve left.
  if (step < DissolveSteps) {
    if (raster.Noise.empty()) raster.Noise = DissolveNoise(raster.Width, raster.Height);
    ApplyDissolve(pixels, raster.Noise, step);
  }
  if (variant.What == Look::Shape) MakeShape(pixels);
  if (variant.What == Look::Outline) pixels = GrownShape(pixels, variant.Radius);
  TexturePtr texture = Upload(pixels);
  if (!texture) return nullptr;
  const std::size_t bytes = BytesOf(pixels.Width, pixels.Height);
  raster.Bytes += bytes;
  _bytes += bytes;
  return raster.Variants.emplace(key, std::move(texture)).first->second.get();
}

void SpriteTextures::Trim() {
  while (_bytes > _budget) {
    Entry* owner = nullptr;
    std::size_t index = 0;
    // Starting at the current frame with a strict comparison leaves this frame's rasters out, so
    // the total can stay over budget.
    std::uint64_t oldest = _frame;
    for (auto& [key, entry] : _entries)
      for (std::size_t i = 0; i < entry.Rasters.size(); ++i)
        if (entry.Rasters[i]->LastDrawn < oldest) {
          oldest = entry.Rasters[i]->LastDrawn;
          owner = &entry;
          index = i;
        }
    if (!owner) return;  // everything left was drawn this frame
    _bytes -= owner->Rasters[index]->Bytes;
    owner->Rasters.erase(owner->Rasters.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

}  // namespace hopscape::sdl
