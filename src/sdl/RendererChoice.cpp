/*
 * Holds the driver decisions as plain string functions that make no SDL calls, so the caller
 * supplies the names.
 */
#include "sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace hopscape::sdl {

std::string RendererToAskFor(std::string_view requested, std::string_view videoDriver) {
  // A named driver wins even under the offscreen or dummy video driver.
  if (!requested.empty()) return std::string(requested);
  if (videoDriver == "offscreen" || videoDriver == "dummy") return std::string(SOFTWARE_RENDERER);
  return {};
}

bool IsProcessorRasteriser(std::string_view glRenderer) {
  std::string lower(glRenderer);
  // std::tolower is undefined for negative values, so each char goes through unsigned char. The
  // names searched for below must be lower case to match.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer"})
    if (lower.find(cpu) != std::string::npos) return true;
  return false;
}

std::string UnknownRendererMessage(std::string_view name, const std::vector<std::string>& available) {
  if (std::find(available.begin(), available.end(), name) != available.end()) return {};
  std::string message = "no renderer \"" + std::string(name) + "\"; SDL offers";
  // For "foo" with opengl and software available, this ends in "SDL offers opengl, software".
  for (std::size_t i = 0; i < available.size(); ++i) message += (i == 0 ? " " : ", ") + available[i];
  if (available.empty()) message += " none";
  return message;
}

}  // namespace hopscape::sdl
