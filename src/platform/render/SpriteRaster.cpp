#include "platform/render/SpriteRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"

namespace hopscape {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

bool SideAllowed(int side) { return side >= 1 && side <= MAX_RASTER_SIDE; }

// Byte offset of pixel (x, y) in a tightly packed RGBA image `width` pixels wide.
std::size_t Offset(int x, int y, int width) {
  // Pixel (2, 1) in an image 4 pixels wide starts at (1 * 4 + 2) * 4 = byte 24. Passing x = 0 and
  // y = height gives the byte size of the whole image, which is how the buffers are sized.
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}

// The document drawn by the SVG library at about `width` (height following the proportions).
Surface Draw(std::string_view svgText, int width) {
  // The stream only borrows the text, so it is closed here before the caller's view can go away.
  // The loader does not close it.
  SDL_RWops* in = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
  if (!in) return nullptr;
  // Height 0 leaves the height to the library, which derives it from the document's proportions.
  Surface drawn(IMG_LoadSizedSVG_RW(in, width, 0));
  SDL_RWclose(in);
  if (!drawn) return nullptr;
  // One byte order for everything after this point.
  return Surface(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

Surface Blank(int width, int height) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

PixelBuffer Copy(SDL_Surface& surface) {
  PixelBuffer out{surface.w, surface.h, std::vector<std::uint8_t>(Offset(0, surface.h, surface.w))};
  const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
  // Rows may be padded in the surface, never in the buffer.
  for (int y = 0; y < surface.h; ++y)
    std::memcpy(out.Rgba.data() + Offset(0, y, surface.w), pixels + static_cast<std::ptrdiff_t>(y) * surface.pitch,
                Offset(surface.w, 0, surface.w));
  return out;
}

// `source` resampled to exactly width x height.
Surface Stretch(SDL_Surface& source, int width, int height) {
  // The linear stretch needs both surfaces in the same 32-bit format, which holds because Draw
  // converts its result to RGBA32 and Blank creates the target in it.
  Surface target = Blank(width, height);
  if (!target || SDL_SoftStretchLinear(&source, nullptr, target.get(), nullptr) != 0) return nullptr;
  return target;
}

// The document at `width` x `height` pixels. The library keeps proportions, so it draws at the
// larger of the two scales and the result is shrunk along the other axis, never blown up.
Surface DrawExactly(std::string_view svgText, int width, int height, float documentAspect) {
  const bool widthLeads = static_cast<float>(width) / static_cast<float>(height) >= documentAspect;
  const int drawWidth =
      widthLeads ? width : std::max(1, static_cast<int>(std::ceil(static_cast<float>(height) * documentAspect)));
  Surface drawn = Draw(svgText, std::min(drawWidth, MAX_RASTER_SIDE));
  if (!drawn) return nullptr;
  if (drawn->w == width && drawn->h == height) return drawn;
  return Stretch(*drawn, width, height);
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::error_code error;
  if (const auto bytes = std::filesystem::file_size(file, error); error || bytes > MAX_SVG_BYTES) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

std::string Describe(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

Color PixelBuffer::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return Color::Clear();
  const std::uint8_t* p = Rgba.data() + Offset(x, y, Width);
  // Bytes 0..255 map to 0..1, so 51 becomes 0.2 and 255 becomes exactly 1.
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::optional<PixelBuffer> RasteriseSvg(std::string_view svgText, int width, int height, std::string_view what) {
  if (!SideAllowed(width) || !SideAllowed(height)) {
    Log::Warning("Sprite " + std::string(what) + " cannot be rasterised at " + Describe(width, height));
    return std::nullopt;
  }
  const auto size = Sprite::ReadSvgSize(svgText);
  // The library draws at a width and lets the height follow the document's proportions: a
  // document far taller than wide would come out with a height no memory holds.
  if (size && (size->y > size->x * MAX_RASTER_SIDE || size->x > size->y * MAX_RASTER_SIDE)) {
    Log::Warning("Sprite " + std::string(what) + " is " + std::to_string(size->x) + " x " + std::to_string(size->y) +
                 ": too far from square to be drawn at " + Describe(width, height));
    return std::nullopt;
  }
  Surface drawn = size ? DrawExactly(svgText, width, height, size->x / size->y) : nullptr;
  if (!drawn) {
    Log::Warning("Sprite " + std::string(what) + " could not be rasterised: " +
                 (size ? std::string(SDL_GetError()) : std::string("not an SVG with a size")));
    return std::nullopt;
  }
  return Copy(*drawn);
}

std::optional<PixelBuffer> RasteriseSprite(const Sprite& sprite, int width, int height) {
  const std::string what = sprite.Name.empty() ? sprite.File.string() : sprite.Name;
  const Rect area = sprite.Area();
  if (!(area.width > 0 && area.height > 0 && sprite.Width > 0 && sprite.Height > 0)) {
    Log::Warning("Sprite " + what + " has no area to rasterise");
    return std::nullopt;
  }
  if (!SideAllowed(width) || !SideAllowed(height)) {
    Log::Warning("Sprite " + what + " cannot be rasterised at " + Describe(width, height));
    return std::nullopt;
  }
  const auto text = sprite.Picture.empty() ? ReadFile(sprite.File) : std::optional<std::string>(sprite.Picture);
  if (!text) {
    Log::Warning("Sprite " + what + " could not be read from " + sprite.File.string());
    return std::nullopt;
  }
  // The whole picture at the scale that gives the area the requested size; then cut the area out.
  const float scaleX = static_cast<float>(width) / area.width;
  const float scaleY = static_cast<float>(height) / area.height;
  const int pictureWidth = static_cast<int>(std::lround(sprite.Width * scaleX));
  const int pictureHeight = static_cast<int>(std::lround(sprite.Height * scaleY));
  if (pictureWidth == width && pictureHeight == height) return RasteriseSvg(*text, width, height, what);
  auto picture = RasteriseSvg(*text, std::max(1, pictureWidth), std::max(1, pictureHeight), what);
  if (!picture) return std::nullopt;
  PixelBuffer out{width, height, std::vector<std::uint8_t>(Offset(0, height, width))};
  const int left = static_cast<int>(std::lround(area.x * scaleX));
  const int top = static_cast<int>(std::lround(area.y * scaleY));
  // Parts of the area outside the picture stay transparent.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int sx = left + x, sy = top + y;
      if (sx < 0 || sy < 0 || sx >= picture->Width || sy >= picture->Height) continue;
      std::memcpy(out.Rgba.data() + Offset(x, y, width), picture->Rgba.data() + Offset(sx, sy, picture->Width), 4);
    }
  return out;
}

const PixelBuffer* SpriteRasterCache::Get(const Sprite& sprite, int width, int height) {
  // The view borrows the path text from the sprite, so it serves only for this call; the stored
  // key makes its own copy.
  const KeyView key{sprite.File.native(), sprite.Area(), width, height};
  if (auto it = _entries.find(key); it != _entries.end()) return it->second.get();
  auto pixels = RasteriseSprite(sprite, width, height);
  auto stored = pixels ? std::make_unique<const PixelBuffer>(std::move(*pixels)) : nullptr;
  // Taken before ownership moves into the map. The buffer itself stays where it is on the heap, so
  // this pointer remains good as other entries are added.
  const PixelBuffer* result = stored.get();
  _entries.emplace(Key{std::string(key.File), key.Area, width, height}, std::move(stored));
  return result;
}

}  // namespace hopscape
