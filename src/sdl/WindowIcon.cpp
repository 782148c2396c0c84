/*
 * Rasterises the icon sprite into RGBA pixels and hands them to SDL through a surface that borrows
 * the buffer.
 */
#include "sdl/WindowIcon.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/render/SpriteAssets.h"
#include "platform/render/SpriteRaster.h"
#include "sdl/SdlPtr.h"

namespace hopscape::sdl {

bool SetWindowIcon(SDL_Window& window) {
  const auto sprite = SpriteAssets::Load(IconPath);
  auto pixels = sprite ? RasteriseSprite(*sprite, IconSide, IconSide) : std::nullopt;
  if (!pixels) {
    Log::Warning("Window: the icon " + std::string(IconPath) + " could not be drawn; the window keeps the default one");
    return false;
  }
  // The surface does not own the pixels, so `pixels` must outlive it; a row takes Width * 4 bytes,
  // 512 for a width of 128.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels->Rgba.data(), pixels->Width, pixels->Height, 32,
                                                        pixels->Width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return false;
  // SDL copies the pixels: the buffer may go once this returns.
  SDL_SetWindowIcon(&window, surface.get());
  return true;
}

}  // namespace hopscape::sdl
