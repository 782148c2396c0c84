#include "sdl/TextTextures.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "sdl/SpritePainter.h"
#include "sdl/SpriteTextures.h"

namespace hopscape::sdl {

namespace {

// A text not drawn for this many frames gives its textures back; looked for every SweepEvery.
constexpr std::uint64_t ForgetAfter = 120;
constexpr std::uint64_t SweepEvery = 60;

// The index is widened before the shift so that it fills the upper half; the generation in the
// lower half gives a reused index a different key and so fresh textures.
std::uint64_t KeyOf(const Text& text) {
  const ObjectId id = text.Id();
  return static_cast<std::uint64_t>(id.Index) << 32 | id.Generation;
}

// An empty string counts as blank too, since all_of over nothing is true.
bool Blank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

TextTextures::TextTextures(SDL_Renderer& renderer) : _renderer(renderer) {
  // The font library counts its users: the measurer (Fonts) has its own start and stop.
  _ready = TTF_Init() == 0;
  SDL_RendererInfo info{};
  // Turning once draws into a target texture, so the renderer has to support those as well as be a
  // software one.
  _turnOnce = SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
              (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  if (!_ready) Log::Error(std::string("Renderer: the font library could not start (") + TTF_GetError() + "); no text is drawn");
}

TextTextures::~TextTextures() {
  // Cleared by hand because members are destroyed after this body has run, and fonts must be
  // closed before TTF_Quit.
  _texts.clear();
  _labels.clear();
  _fonts.clear();
  if (_ready) TTF_Quit();
}

TTF_Font* TextTextures::Font(FontStyle style, int size, int outline) {
  if (!_ready) return nullptr;
  // The outline is a setting of the opened font itself, so each width gets its own TTF_Font rather
  // than changing a shared one.
  const auto key = std::make_tuple(static_cast<int>(style), size, outline);
  if (auto it = _fonts.find(key); it != _fonts.end()) return it->second.get();
  const auto file = Fonts::DefaultFile(style);
  FontPtr font(TTF_OpenFont(file.string().c_str(), size));
  if (!font) {
    // One flag per style: a missing face is logged once, however many sizes and outlines ask for
    // it.
    auto& warned = _warned[static_cast<int>(style)];
    if (!warned) Log::Error("Renderer: font " + file.string() + " could not be opened (" + TTF_GetError() + "); its texts are not drawn");
    warned = true;
  } else if (outline > 0) {
    TTF_SetFontOutline(font.get(), outline);
  }
  // A face that failed stays failed: remembered as null, not opened again every frame.
  return _fonts.emplace(key, std::move(font)).first->second.get();
}

// Takes ownership of the surface and frees it on return. Null is accepted, so a failed TTF_Render
// call can be passed straight in.
TexturePtr TextTextures::Upload(SDL_Surface* surface) {
  SurfacePtr owned(surface);
  if (!owned) return nullptr;
  TexturePtr texture(SDL_CreateTextureFromSurface(&_renderer, owned.get()));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

void TextTextures::Render(Fragment& f, std::string_view words, FontStyle style, int size, int outline) {
  f.Words.assign(words);
  f.Style = style;
  f.Size = size;
  f.Outline = outline;
  f.WaitingSize = 0;
  // A turned copy recognises its source by address, and a new texture may land on the address of
  // the freed one, so the copies go together with their source.
  f.TurnedFill.Reset();
  f.TurnedEdge.Reset();
  f.Fill.reset();
  f.Edge.reset();
  f.Tried = true;
  ++_renders;
  constexpr SDL_Color white{255, 255, 255, 255};
  if (TTF_Font* font = Font(style, size, 0)) f.Fill = Upload(TTF_RenderUTF8_Blended(font, f.Words.c_str(), white));
  if (!f.Fill) return;
  SDL_QueryTexture(f.Fill.get(), nullptr, nullptr, &f.Width, &f.Height);
  if (outline > 0)
    if (TTF_Font* font = Font(style, size, outline)) f.Edge = Upload(TTF_RenderUTF8_Blended(font, f.Words.c_str(), white));
}

// New words or a new face are rendered at once, as the old texture would show the wrong text. A
// new size or outline waits: a size of 24 first wanted in frame 100 and held is rendered in frame
// 112, while a tween through 21, 22 and 23 restarts the wait at each change.
bool TextTextures::Refresh(Fragment& f, std::string_view words, FontStyle style, int size, int outline) {
  if (!f.Tried || f.Words != words || f.Style != style) {
    Render(f, words, style, size, outline);
  } else if (f.Fill && (f.Size != size || f.Outline != outline)) {
    if (f.WaitingSize != size) {
      f.WaitingSize = size;
      f.WaitingSince = _frame;
    } else if (_frame - f.WaitingSince >= static_cast<std::uint64_t>(SpriteTextures::SettleFrames)) {
      Render(f, words, style, size, outline);
    }
  } else {
    // Back at the rendered size, or nothing to show after a failed render: a wait that had begun
    // is dropped.
    f.WaitingSize = 0;
  }
  return f.Fill != nullptr;
}

void TextTextures::Draw(const Text& text, const OutputFrame& frame) {
  const TextLayout& layout = text.Layout();
  if (layout.Fragments.empty()) return;
  const float scaleX = frame.AxisX.Magnitude(), scaleY = frame.AxisY.Magnitude();
  if (!(scaleX > 0 && scaleY > 0)) return;
  Entry& entry = _texts[KeyOf(text)];
  entry.LastDrawn = _frame;
  entry.Fragments.resize(layout.Fragments.size());
  const int outline = text.OutlineWidth() > 0 ? std::max(1, static_cast<int>(std::lround(text.OutlineWidth() * scaleY))) : 0;
  const Color edge = text.OutlineColor();
  for (std::size_t i = 0; i < layout.Fragments.size(); ++i) {
    const TextFragment& piece = layout.Fragments[i];
    if (Blank(piece.Text)) continue;
    const Color colour = text.FragmentColor(piece);
    const float wanted = piece.Size * scaleY;
    const int size = std::clamp(static_cast<int>(std::lround(wanted)), 1, LargestPixelSize);
    Fragment& f = entry.Fragments[i];
    if (!Refresh(f, piece.Text, text.GetFontStyle(), size, outline) || colour.a <= 0) continue;
    // Drawn at the size wanted: the rendered size exactly, unless a new size is settling or the
    // text is larger than is ever rendered.
    const float k = f.Size == static_cast<int>(std::lround(wanted)) ? 1.0f : wanted / static_cast<float>(f.Size);
    const float w = static_cast<float>(f.Width) * k / scaleX, h = static_cast<float>(f.Height) * k / scaleY;
    const auto quad = Place(frame, Rect{piece.Position.x, piece.Position.y - h, w, h});
    if (!quad) continue;
    // A tilted text (an announcement) is turned once and then only moved, scaled and faded.
    const bool turnOnce = _turnOnce && !quad->Upright() && !quad->FlipX && !quad->FlipY;
    if (f.Edge && edge.a > 0) {
      const Quad around = quad->Grown(static_cast<float>(f.Outline) * k);
      // The outline fades ahead of the fill and is gone by the time the fill is half faded: drawn
      // at the same alpha, the dark edge shows through the thinning fill and the word turns into
      // a grey ghost.
      const Color tint{edge.r, edge.g, edge.b, edge.a * std::max(0.0f, 2.0f * colour.a - 1.0f)};
      if (!turnOnce || !f.TurnedEdge.Draw(_renderer, f.Edge.get(), around, tint)) SpritePainter::Copy(_renderer, f.Edge.get(), around, tint);
    }
    if (!turnOnce || !f.TurnedFill.Draw(_renderer, f.Fill.get(), *quad, colour)) SpritePainter::Copy(_renderer, f.Fill.get(), *quad, colour);
  }
}

void TextTextures::DrawLabel(std::uint64_t id, std::string_view line, int pixelSize, const Color& colour, Vector2 topLeft) {
  // Labels have a map of their own, so a caller's id cannot collide with a key from KeyOf.
  Entry& entry = _labels[id];
  entry.LastDrawn = _frame;
  entry.Fragments.resize(1);
  Fragment& f = entry.Fragments.front();
  const int size = std::clamp(pixelSize, 1, LargestPixelSize);
  if (Blank(line) || !Refresh(f, line, FontStyle::Normal, size, 0)) return;
  Quad q;
  q.X = topLeft.x;
  q.Y = topLeft.y;
  // Takes the rendered size as it is: after a change of pixelSize the label keeps its old size
  // until the new one settles.
  q.Width = static_cast<float>(f.Width);
  q.Height = static_cast<float>(f.Height);
  SpritePainter::Copy(_renderer, f.Fill.get(), q, colour);
}

void TextTextures::EndFrame() {
  ++_frame;
  if (_frame % SweepEvery != 0) return;
  // A text last drawn in frame 130 survives the sweep at 240 (250 is not below 240) and goes at
  // 300.
  for (auto* map : {&_texts, &_labels})
    std::erase_if(*map, [this](const auto& item) { return item.second.LastDrawn + ForgetAfter < _frame; });
}

}  // namespace hopscape::sdl
