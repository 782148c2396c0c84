#pragma once
// Which of SDL's render drivers draws the window. Asked for by name (--renderer, or SDL's own
// SDL_RENDER_DRIVER), that one; else SDL's software renderer where nobody sees the window (the
// offscreen driver) and where the only OpenGL is a rasteriser running on the processor (it
// draws no faster than SDL's own software copy and costs a hundred megabytes more); else the
// accelerated driver SDL prefers.

#include <string>
#include <string_view>
#include <vector>

namespace hopscape::sdl {

/// The name of SDL's software render driver.
inline constexpr std::string_view SOFTWARE_RENDERER = "software";

/// The driver to ask for before any renderer is made: `requested` when named, software under
/// the offscreen (or dummy) video driver, else empty (SDL's own choice, checked afterwards
/// with ShouldFallBackToSoftware).
std::string RendererToAskFor(std::string_view requested, std::string_view videoDriver);

/// True when the OpenGL renderer SDL made runs on the processor: its GL_RENDERER string names
/// one of Mesa's software rasterisers (llvmpipe, softpipe, swrast) or a generic one.
bool IsProcessorRasteriser(std::string_view glRenderer);

/// An empty string when `name` is one of `available`, else the message saying so and listing them.
std::string UnknownRendererMessage(std::string_view name, const std::vector<std::string>& available);

}  // namespace hopscape::sdl
