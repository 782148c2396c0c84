#pragma once
// The window's icon, drawn from the game's own SVG icon.

#include <SDL.h>

#include <string_view>

namespace hopscape::sdl {

/// The resource path of the icon art.
inline constexpr std::string_view IconPath = "Sprites/UI/Icon";
/// Pixels per side the icon is rasterised at.
inline constexpr int IconSide = 128;

/// Gives `window` the game's icon; false, with a warning, when the art cannot be drawn.
bool SetWindowIcon(SDL_Window& window);

}  // namespace hopscape::sdl
