#include "platform/ui/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/engine/Log.h"
#include "platform/ui/FontFiles.h"

namespace hopscape {

namespace {

// Estimates for a missing face, as fractions of the font size: the average advance of a
// proportional Latin face, and DejaVu's own line spacing.
constexpr float ESTIMATED_ADVANCE = 0.55f;
constexpr float ESTIMATED_LINE_HEIGHT = 1.17f;

// Halves round away from zero and the result is at least 1: 12.5 gives 13, and 0.2 gives 1 instead
// of 0.
int PixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

// Counts every byte except UTF-8 continuation bytes (bit pattern 10xxxxxx), so a two-byte letter
// counts once.
std::size_t CodePoints(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

struct Fonts::Faces {
  struct Face {
    std::filesystem::path File;
    std::map<int, TTF_Font*> BySize;
    bool Missing = false;  // logged once, then estimated
  };
  // Indexed by the FontStyle value: Normal is 0, Bold is 1.
  Face Styles[2];
  bool Ready = false;

  // Fonts have to be closed before TTF_Quit, which is called only to match a TTF_Init that
  // succeeded.
  ~Faces() {
    for (auto& f : Styles) Close(f);
    if (Ready) TTF_Quit();
  }
  static void Close(Face& f) {
    for (auto& [size, font] : f.BySize) TTF_CloseFont(font);
    f.BySize.clear();
  }
  /// The open font, or null when the face is missing.
  TTF_Font* Get(FontStyle style, int size) {
    Face& f = Styles[static_cast<int>(style)];
    // Missing is tested before the cache, so once one size fails, sizes already open return null
    // too and the whole face is estimated consistently.
    if (f.Missing || !Ready) return nullptr;
    if (auto it = f.BySize.find(size); it != f.BySize.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(f.File.string().c_str(), size);
    if (!font) {
      f.Missing = true;
      Log::Error("Font " + f.File.string() + " could not be opened (" + TTF_GetError() +
                 "); text sizes are estimated");
      return nullptr;
    }
    f.BySize.emplace(size, font);
    return font;
  }
};

Fonts::Fonts(World&) : _faces(std::make_unique<Faces>()) {
  _faces->Styles[0].File = DefaultFile(FontStyle::Normal);
  _faces->Styles[1].File = DefaultFile(FontStyle::Bold);
  if (TTF_Init() == 0) {
    _faces->Ready = true;
  } else {
    Log::Error(std::string("The font library could not start (") + TTF_GetError() + "); text sizes are estimated");
  }
}

Fonts::~Fonts() = default;

Fonts& Fonts::Current() { return World::Current().GetSystem<Fonts>(); }

std::filesystem::path Fonts::DefaultFile(FontStyle style) {
  // Asked once a face for the process: fontconfig scans the font folders on its first match.
  static const std::filesystem::path files[2] = {Find(FontStyle::Normal), Find(FontStyle::Bold)};
  return files[static_cast<int>(style)];
}

std::filesystem::path Fonts::Find(FontStyle style) {
  const bool bold = style == FontStyle::Bold;
  if (auto file = FindFontFile(bold)) {
    if (file->filename().string().find("DejaVuSans") == std::string::npos)
      Log::Warning("Fonts: DejaVu Sans is not installed; texts are set in " + file->string());
    return *file;
  }
  // Debian's place for it, the last hope; opening it names the file in the error if it is not there.
  const std::filesystem::path debian = "/usr/share/fonts/truetype/dejavu";
  Log::Error("Fonts: fontconfig offers no scalable sans-serif font; trying " + debian.string());
  return debian / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

void Fonts::SetFontFile(FontStyle style, std::filesystem::path file) {
  auto& face = _faces->Styles[static_cast<int>(style)];
  // The cache is keyed by size alone, so fonts left open here would still be returned for the new
  // file.
  Faces::Close(face);
  face.File = std::move(file);
  face.Missing = false;
}

float Fonts::MeasureWidth(std::string_view text, float size, FontStyle style) {
  ++_measureCount;
  if (text.empty()) return 0;
  const int pixels = PixelSize(size);
  if (TTF_Font* font = _faces->Get(style, pixels)) {
    const std::string zeroEnded(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, zeroEnded.c_str(), &w, &h) == 0) return static_cast<float>(w);
  }
  return static_cast<float>(CodePoints(text)) * ESTIMATED_ADVANCE * static_cast<float>(pixels);
}

float Fonts::LineHeight(float size, FontStyle style) {
  const int pixels = PixelSize(size);
  if (TTF_Font* font = _faces->Get(style, pixels)) return static_cast<float>(TTF_FontLineSkip(font));
  return ESTIMATED_LINE_HEIGHT * static_cast<float>(pixels);
}

// Probes with a 16 pixel font, so the call may open the font or log the failure. It is also true
// when the library did not start.
bool Fonts::IsEstimating(FontStyle style) { return _faces->Get(style, 16) == nullptr; }

}  // namespace hopscape
