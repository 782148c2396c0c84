/*
 * Draws the game once more into memory for a screenshot, and hands files and addresses to the
 * desktop through SDL. CaptureScreen writes the file that Share can then be given; Share itself
 * ends in OpenUrl.
 */
#include "sdl/DesktopShareSheet.h"

#include <SDL.h>

#include <string>

#include "platform/engine/Log.h"
#include "platform/render/Screen.h"
#include "sdl/Letterbox.h"
#include "sdl/Renderer.h"
#include "sdl/SdlPtr.h"

namespace hopscape::sdl {

bool DesktopShareSheet::CaptureScreen(const std::filesystem::path& file) {
  const int width = Screen::Width();
  const int height = Screen::Height();
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888));
  if (!surface) {
    Log::Error(std::string("Share: no surface for the screenshot (") + SDL_GetError() + ")");
    return false;
  }
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface.get());
  if (software == nullptr) {
    Log::Error(std::string("Share: no renderer for the screenshot (") + SDL_GetError() + ")");
    return false;
  }
  bool written = false;
  {
    // The inner scope destroys this Renderer before the SDL renderer it draws with. The surface,
    // declared first, outlives both.
    Renderer renderer(*software);
    renderer.Draw(Letterbox::Fit(width, height));
    written = renderer.SavePng(file);
  }
  SDL_DestroyRenderer(software);
  return written;
}

void DesktopShareSheet::Share(const std::filesystem::path& file, std::string_view, std::string_view text) {
  Log::Info("Share: the screenshot is at " + file.string());
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // headless: nobody to hand it to
  // The copy gives SDL the terminating null that a string_view need not have. A failure here is
  // only logged, and the folder is still opened.
  if (SDL_SetClipboardText(std::string(text).c_str()) != 0)
    Log::Warning(std::string("Share: the text could not go to the clipboard (") + SDL_GetError() + ")");
  OpenUrl("file://" + file.parent_path().string());
}

bool DesktopShareSheet::OpenUrl(std::string_view url) {
  // True means that SDL passed the address on, not that a page was shown.
  if (SDL_OpenURL(std::string(url).c_str()) == 0) return true;
  Log::Warning(std::string("OpenUrl: nothing opened the address (") + SDL_GetError() + ")");
  return false;
}

}  // namespace hopscape::sdl
