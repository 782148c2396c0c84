/*
 * Composes a frame back to front on one SDL renderer and can read the result back into a PNG. Draw
 * clears the output, then lets the world, canvas and overlay painters run in that order, since
 * later ones cover earlier ones. The painters share the sprite and text textures, whose per-frame
 * calls bracket the drawing. SavePng reads the current render target, so it has to run before a
 * present, after which the back buffer's contents are undefined.
 */
#include "sdl/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"
#include "sdl/SdlPtr.h"

namespace hopscape::sdl {

namespace {

// An SDL stream that appends what is written to a byte vector, so the PNG is whole in memory
// before any of it goes to disk.
SDL_RWops* MemoryWriter(std::vector<std::byte>& out) {
  // The stream keeps only a pointer to `out`, so the vector must stay alive and in place until the
  // stream is closed.
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<std::byte>*>(self->hidden.unknown.data1)->size());
  };
  // Ignores the requested offset and reports the end, as writes can only append.
  rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<std::byte>*>(self->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto& bytes = *static_cast<std::vector<std::byte>*>(self->hidden.unknown.data1);
    const auto* from = static_cast<const std::byte*>(data);
    bytes.insert(bytes.end(), from, from + size * count);
    // SDL expects the number of objects written here, not bytes.
    return count;
  };
  // Frees the stream alone; the bytes stay with the caller.
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

// Members are built in the header's declaration order, so the textures exist before the painters
// that receive them.
Renderer::Renderer(SDL_Renderer& renderer)
    : _renderer(renderer),
      _sprites(renderer),
      _painter(renderer, _sprites),
      _texts(renderer),
      _world(renderer, _painter),
      _canvases(renderer, _painter, _sprites, _texts) {}

std::string Renderer::DriverName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(&_renderer, &info) == 0 && info.name ? info.name : "unknown";
}

// The outline width uses whole division: a view 1080 high gives 3, and one 300 high gives 0,
// raised to 1.
void Renderer::Draw(const Letterbox& view) {
  _sprites.NextFrame();
  // A clip rectangle persists on the renderer, so one left set would cut off this frame's drawing.
  SDL_RenderSetClipRect(&_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(&_renderer, 0, 0, 0, 255);
  SDL_RenderClear(&_renderer);
  // Outlines keep one width on screen: two pixels at 720 lines.
  _painter.SetOutlinePixels(std::max(1, view.Height / 360));
  _world.Draw(view);
  _canvases.Draw(view);
  _overlay.Draw(_renderer, _texts, view);
  _texts.EndFrame();
  _sprites.Trim();
  // Drivers that batch run the commands now, so the frame's drawing is done (and timed) here
  // rather than inside the present.
  SDL_RenderFlush(&_renderer);
}

bool Renderer::SavePng(const std::filesystem::path& file) const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(&_renderer, &w, &h) != 0 || w < 1 || h < 1) {
    Log::Error(std::string("Screenshot: the output size is unknown (") + SDL_GetError() + ")");
    return false;
  }
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
  // Rows in the surface may be padded, hence its own pitch rather than w * 3.
  if (!shot || SDL_RenderReadPixels(&_renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0) {
    Log::Error(std::string("Screenshot: the frame could not be read back (") + SDL_GetError() + ")");
    return false;
  }
  std::vector<std::byte> png;
  SDL_RWops* out = MemoryWriter(png);
  // The final 1 makes SDL_image close the stream, which runs the close callback above.
  if (!out || IMG_SavePNG_RW(shot.get(), out, 1) != 0) {
    Log::Error("Screenshot: " + file.string() + " could not be encoded (" + IMG_GetError() + ")");
    return false;
  }
  if (const std::string why = WriteFileAtomically(file, png); !why.empty()) {
    Log::Error("Screenshot: " + file.string() + " could not be written (" + why + ")");
    return false;
  }
  return true;
}

}  // namespace hopscape::sdl
