/*
 * Passes clipboard text and addresses to SDL, logging a warning with SDL's error and returning
 * false when a write or an opening fails.
 */
#include "sdl/SystemShell.h"

#include <SDL.h>

#include <string>

#include "platform/engine/Log.h"

namespace hopscape::sdl {

bool SdlClipboard::SetText(std::string_view text) {
  if (SDL_SetClipboardText(std::string(text).c_str()) == 0) return true;
  Log::Warning(std::string("Clipboard: the text could not be copied (") + SDL_GetError() + ")");
  return false;
}

std::string SdlClipboard::GetText() const {
  char* text = SDL_GetClipboardText();
  // SDL allocates the text it returns, so it is freed here once copied; a null becomes an empty
  // string.
  std::string copy = text ? text : "";
  SDL_free(text);
  return copy;
}

bool SdlUrlOpener::Open(std::string_view url) {
  if (SDL_OpenURL(std::string(url).c_str()) == 0) return true;
  // The address may carry a mail's text; its scheme says enough.
  const std::string_view scheme = url.substr(0, url.find(':'));
  Log::Warning("UrlOpener: a " + std::string(scheme) + " address could not be opened (" + SDL_GetError() + ")");
  return false;
}

}  // namespace hopscape::sdl
