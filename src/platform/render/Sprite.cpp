/*
 * Finds the pixel size of an SVG from its text alone, builds Sprite values from it and works out
 * the rectangle a sprite covers in the world. FromSvgFile checks the byte count, reads the file
 * and hands its text to ReadSvgSize, which collects three attributes of the root tag with
 * RootElementReader and turns them into numbers. A failure travels up as an empty optional, and
 * FromSvgFile logs it. The parsing works on views into the caller's text, so that text must
 * outlive the reader.
 */
#include "platform/render/Sprite.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"

namespace hopscape {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The colon counts as part of a name, so an attribute such as a:width is read as one word and is
// not taken for width.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
         c == '-' || c == '.';
}

// Reads the attributes of the document's root element, skipping what may come before it: a byte
// order mark, the XML declaration, processing instructions, comments and a DOCTYPE.
class RootElementReader {
 public:
  explicit RootElementReader(std::string_view text) : _text(text) {}

  /// False when the text has no well-formed `svg` start tag at its root.
  bool Read() {
    if (_text.starts_with("\xEF\xBB\xBF")) _at = 3;
    if (!SkipProlog()) return false;
    if (!Eat('<')) return false;
    std::string_view name = Name();
    // Drops a namespace prefix, so a root named svg:svg passes as svg.
    if (const auto colon = name.find_last_of(':'); colon != std::string_view::npos) name.remove_prefix(colon + 1);
    if (name != "svg") return false;
    for (;;) {
      // White space is required before each attribute but optional before the closing '>' or '/',
      // so the result is kept until both have been tried.
      const bool spaced = SkipSpace();
      if (Eat('>')) return true;
      if (Eat('/')) return Eat('>');
      if (!spaced) return false;
      const std::string_view attribute = Name();
      if (attribute.empty()) return false;
      SkipSpace();
      if (!Eat('=')) return false;
      SkipSpace();
      if (_at >= _text.size()) return false;
      const char quote = _text[_at];
      if (quote != '"' && quote != '\'') return false;
      // Only the kind of quote that opened the value ends it, so the other kind and a '>' may
      // stand inside.
      const auto end = _text.find(quote, _at + 1);
      if (end == std::string_view::npos) return false;
      const std::string_view value = _text.substr(_at + 1, end - _at - 1);
      _at = end + 1;
      if (attribute == "width") Width = value;
      if (attribute == "height") Height = value;
      if (attribute == "viewBox") ViewBox = value;
    }
  }

  // Empty when absent: an empty value gives no size either.
  std::string_view Width, Height, ViewBox;

 private:
  bool SkipSpace() {
    const std::size_t start = _at;
    while (_at < _text.size() && IsSpace(_text[_at])) ++_at;
    return _at > start;
  }
  // Moves on only when the character matches, so after a failed try the next test looks at the
  // same place.
  bool Eat(char c) {
    if (_at < _text.size() && _text[_at] == c) {
      ++_at;
      return true;
    }
    return false;
  }
  bool StartsWith(std::string_view s) const { return _text.substr(_at).starts_with(s); }
  bool SkipPast(std::string_view end) {
    const auto found = _text.find(end, _at);
    if (found == std::string_view::npos) return false;
    _at = found + end.size();
    return true;
  }
  std::string_view Name() {
    const std::size_t start = _at;
    while (_at < _text.size() && IsNameChar(_text[_at])) ++_at;
    return _text.substr(start, _at - start);
  }
  // Stops at the first text that is none of these, which Read then requires to be the root's '<'.
  // Comments are tried before the DOCTYPE because they begin with the same two characters.
  bool SkipProlog() {
    for (;;) {
      SkipSpace();
      if (StartsWith("<?")) {
        if (!SkipPast("?>")) return false;
      } else if (StartsWith("<!--")) {
        if (!SkipPast("-->")) return false;
      } else if (StartsWith("<!")) {
        // A DOCTYPE, possibly with an internal subset in brackets that holds '>' of its own.
        int depth = 0;
        // The '>' of a declaration inside the brackets is met at depth 1 and passed over; the one
        // after the ']' is met at depth 0 and ends the loop.
        for (++_at; _at < _text.size(); ++_at) {
          const char c = _text[_at];
          if (c == '[') ++depth;
          if (c == ']') --depth;
          if (c == '>' && depth <= 0) break;
        }
        if (!Eat('>')) return false;
      } else {
        return true;
      }
    }
  }

  std::string_view _text;
  std::size_t _at = 0;
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A number at the start of `s`; `s` is left at what follows it.
std::optional<float> Number(std::string_view& s) {
  // from_chars accepts no leading plus sign.
  if (s.starts_with('+')) s.remove_prefix(1);
  float value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars also reads "inf" and "nan", which must not become sizes.
  if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
  s.remove_prefix(static_cast<std::size_t>(end - s.data()));
  return value;
}

// A positive length in pixels, at 96 pixels to the inch as SVG defines them. Relative UNITS
// (%, em, ex) give none: without a viewport they mean nothing here.
std::optional<float> PixelLength(std::string_view text) {
  // For "25.4mm" Number takes 25.4 and leaves "mm", giving 25.4 x 96 / 25.4 = 96 pixels. The empty
  // text of an absent attribute fails in Number and so gives no length.
  std::string_view s = Trim(text);
  const auto number = Number(s);
  if (!number || *number <= 0) return std::nullopt;
  struct Unit {
    std::string_view Name;
    float Pixels;
  };
  static constexpr Unit UNITS[] = {{"", 1.0f},          {"px", 1.0f},          {"pt", 96.0f / 72.0f},
                                   {"pc", 16.0f},       {"mm", 96.0f / 25.4f}, {"cm", 96.0f / 2.54f},
                                   {"in", 96.0f}};
  // The rest must equal a unit exactly: "10 px" leaves a space before the unit and gives no
  // length.
  for (const auto& unit : UNITS)
    if (s == unit.Name) return *number * unit.Pixels;
  return std::nullopt;
}

// Width and height of a viewBox "min-x min-y width height" (spaces and/or commas between).
std::optional<Vector2> ViewBoxSize(std::string_view text) {
  std::string_view s = text;
  float values[4];
  // Separators are skipped, not required: "0 0 200 100" and "0,0,200,100" read alike, and "10-5"
  // gives 10 and -5.
  for (float& v : values) {
    while (!s.empty() && (IsSpace(s.front()) || s.front() == ',')) s.remove_prefix(1);
    const auto number = Number(s);
    if (!number) return std::nullopt;
    v = *number;
  }
  // The first two values may be negative or zero; only the size has to be positive.
  if (!Trim(s).empty() || values[2] <= 0 || values[3] <= 0) return std::nullopt;
  return Vector2{values[2], values[3]};
}

}  // namespace

std::optional<Vector2> Sprite::ReadSvgSize(std::string_view svgText) {
  RootElementReader root(svgText);
  if (!root.Read()) return std::nullopt;
  const auto width = PixelLength(root.Width);
  const auto height = PixelLength(root.Height);
  const auto box = ViewBoxSize(root.ViewBox);
  if (width && height) return Vector2{*width, *height};
  // One side given: the other follows the viewBox's proportions.
  if (width && box) return Vector2{*width, *width * box->y / box->x};
  // A height of 50 with a viewBox of 200 x 100 gives a width of 50 x 200 / 100 = 100.
  if (height && box) return Vector2{*height * box->x / box->y, *height};
  // Reached when neither side is usable, as with "100%": the viewBox's own size counts as pixels,
  // and without one there is no size.
  return box;
}

Rect Sprite::Area() const {
  if (TextureRect.width > 0 && TextureRect.height > 0) return TextureRect;
  return {0, 0, Width, Height};
}

Vector2 Sprite::WorldSize() const {
  // Turns away NaN as well as zero before the division.
  if (!(PixelsPerUnit > 0)) return {};
  return Area().Size() / PixelsPerUnit;
}

Rect Sprite::LocalRect() const {
  const Vector2 size = WorldSize();
  // A 200 x 100 area at 100 pixels per unit covers 2 x 1 units; with the pivot at its centre the
  // corner lies at (-1, -0.5).
  return {-Pivot.x * size.x, -Pivot.y * size.y, size.x, size.y};
}

Sprite Sprite::StandIn(const std::filesystem::path& missing) {
  static constexpr std::string_view CHECKS =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
      R"(<rect width="100" height="100" fill="#ff00ff"/>)"
      R"(<rect width="50" height="50" fill="#000000"/><rect x="50" y="50" width="50" height="50" fill="#000000"/>)"
      R"(</svg>)";
  Sprite sprite;
  sprite.Name = missing.stem().string();
  // SpriteRasterCache uses File in its key, so the missing path is kept even though
  // RasteriseSprite draws Picture instead.
  sprite.File = missing;
  sprite.Width = 100;
  sprite.Height = 100;
  sprite.TextureRect = {0, 0, 100, 100};
  // Picture is only a view; it stays valid in copies of the sprite because the literal it points
  // at is static.
  sprite.Picture = CHECKS;
  return sprite;
}

std::optional<Sprite> Sprite::FromSvgFile(const std::filesystem::path& file) {
  std::error_code error;
  // An error here is passed over: a file that does not exist then fails to open below and gets
  // that warning.
  if (const auto bytes = std::filesystem::file_size(file, error); !error && bytes > MAX_SVG_BYTES) {
    Log::Warning("Sprite " + file.string() + " is " + std::to_string(bytes) + " bytes, above the " +
                 std::to_string(MAX_SVG_BYTES) + " a sprite may have; it is not read");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Warning("Sprite " + file.string() + " could not be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const auto size = ReadSvgSize(text.view());
  if (!size) {
    Log::Warning("Sprite " + file.string() + " is not a readable SVG with a size");
    return std::nullopt;
  }
  // A limit apart from the byte count, since a very short text can declare a huge document.
  if (size->x > MAX_SVG_SIDE || size->y > MAX_SVG_SIDE) {
    Log::Warning("Sprite " + file.string() + " is " + std::to_string(size->x) + " x " + std::to_string(size->y) +
                 " pixels, above the " + std::to_string(static_cast<int>(MAX_SVG_SIDE)) + " a side a sprite may have");
    return std::nullopt;
  }
  Sprite sprite;
  sprite.Name = file.stem().string();
  sprite.File = file;
  sprite.Width = size->x;
  sprite.Height = size->y;
  sprite.TextureRect = {0, 0, size->x, size->y};
  return sprite;
}

}  // namespace hopscape
