/*
 * Asks fontconfig for the scalable face closest to a wanted family, weight and slant, and returns
 * its file. One pattern is built, completed and matched against either the process-wide
 * configuration or a private one holding a single folder. A match without an existing outline file
 * counts as none.
 */
#include "platform/ui/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>
#include <system_error>

namespace hopscape {

namespace {
struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* Text(const char* s) { return reinterpret_cast<const FcChar8*>(s); }
}  // namespace

std::optional<std::filesystem::path> FindFontFile(bool bold, const std::filesystem::path& onlyFolder) {
  // Null: the machine's own configuration.
  std::unique_ptr<FcConfig, ConfigDeleter> own;
  if (onlyFolder.empty()) {
    // The machine's configuration stays loaded for the process and is let go at its exit.
    static const bool loaded = FcInit() && std::atexit([] { FcFini(); }) == 0;
    if (!loaded) return std::nullopt;
  } else {
    // A newly created configuration holds no fonts, so only those added from this folder can
    // match.
    own.reset(FcConfigCreate());
    if (!own || !FcConfigAppFontAddDir(own.get(), Text(onlyFolder.c_str()))) return std::nullopt;
  }
  FcConfig* config = own.get();
  Pattern wanted(FcPatternCreate());
  if (!wanted) return std::nullopt;
  // Families rank in the order added, so sans-serif counts only after the named face.
  FcPatternAddString(wanted.get(), FC_FAMILY, Text("DejaVu Sans"));
  FcPatternAddString(wanted.get(), FC_FAMILY, Text("sans-serif"));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
  // Both substitutions must precede the match: the configuration's rules first, then defaults for
  // properties still unset.
  FcConfigSubstitute(config, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  const Pattern match(FcFontMatch(config, wanted.get(), &result));
  if (!match || result != FcResultMatch) return std::nullopt;
  FcChar8* file = nullptr;
  FcBool outline = FcFalse;
  // The text library draws outlines only; a bitmap face is no match.
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return std::nullopt;
  if (FcPatternGetBool(match.get(), FC_OUTLINE, 0, &outline) != FcResultMatch || !outline) return std::nullopt;
  // The matched pattern owns this string, so the path copies it before the pattern is freed on
  // return.
  std::filesystem::path path(reinterpret_cast<const char*>(file));
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return path;
}

}  // namespace hopscape
