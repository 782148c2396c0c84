#pragma once
// Fonts: the world's text measurer. Texts are measured with the DejaVu Sans faces (found through
// fontconfig) through SDL2_ttf, which needs no window, so layouts are the same headless as on
// screen. Fonts open on first use, one per face and pixel size. When a face cannot be opened an
// error is logged once and its texts are measured by an estimate from the character count, so a
// missing font never stops the game.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/engine/World.h"

namespace hopscape {

enum class FontStyle : std::uint8_t { Normal, Bold };

class Fonts final : public WorldSystem {
 public:
  /// Built by World::GetSystem.
  explicit Fonts(World& world);
  ~Fonts() override;
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  /// The current world's measurer, built on first use.
  static Fonts& Current();
  /// The font file a face is read from unless told otherwise: the one fontconfig finds for it
  /// (DejaVu Sans, else the sans-serif face it offers), else Debian's path for DejaVu Sans.
  static std::filesystem::path DefaultFile(FontStyle style);

  /// Reads a face from another file from now on (tests point one at a missing file); fonts
  /// of that face opened so far are closed.
  void SetFontFile(FontStyle style, std::filesystem::path file);

  /// Width of `text` (one line, UTF-8) at `size`, pixels; sizes round to whole pixels, at least 1.
  float MeasureWidth(std::string_view text, float size, FontStyle style);
  /// Distance from one line's top to the next one's at `size`, pixels.
  float LineHeight(float size, FontStyle style);
  /// True when the face could not be opened and texts in it are estimated.
  bool IsEstimating(FontStyle style);

  /// How many times a piece of text was measured (tests and benchmarks check caching with it).
  std::uint64_t MeasureCount() const { return _measureCount; }

 private:
  static std::filesystem::path Find(FontStyle style);
  struct Faces;
  std::unique_ptr<Faces> _faces;
  std::uint64_t _measureCount = 0;
};

}  // namespace hopscape
