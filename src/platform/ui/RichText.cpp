/*
 * Turns text with colour and size tags into runs that each carry one style. Parse scans for angle
 * brackets and lets ParseOpening and ParseClosing judge what lies between them, while Builder
 * gathers plain text and keeps the list of open tags. Text is held back until a tag opens or
 * closes, then becomes a run in the style open at that moment. Whatever is not a valid tag stays
 * in the output as text, and Strip goes through Parse, so both agree on what counts as markup.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <charconv>
#include <cctype>
#include <utility>

namespace hopscape {

namespace {

enum class TagKind { Color, Size };

// Only the field that matches Kind has meaning; the other holds a filler value.
struct OpenTag {
  TagKind Kind;
  Color Tint;
  float Size;
};

struct NamedEntry {
  std::string_view Name;
  Color Value;
};

constexpr Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// Names must be lower case: ParseColor lowers its input and NamedColor then compares exactly.
constexpr std::array<NamedEntry, 20> NAMES{{
    {"black", Rgb(0, 0, 0)},        {"white", Rgb(255, 255, 255)}, {"red", Rgb(255, 0, 0)},
    {"green", Rgb(0, 128, 0)},      {"lime", Rgb(0, 255, 0)},      {"blue", Rgb(0, 0, 255)},
    {"yellow", Rgb(255, 255, 0)},   {"cyan", Rgb(0, 255, 255)},    {"magenta", Rgb(255, 0, 255)},
    {"grey", Rgb(128, 128, 128)},   {"gray", Rgb(128, 128, 128)},  {"silver", Rgb(192, 192, 192)},
    {"maroon", Rgb(128, 0, 0)},     {"olive", Rgb(128, 128, 0)},   {"teal", Rgb(0, 128, 128)},
    {"navy", Rgb(0, 0, 128)},       {"purple", Rgb(128, 0, 128)},  {"orange", Rgb(255, 165, 0)},
    {"brown", Rgb(165, 42, 42)},    {"lightblue", Rgb(173, 216, 230)},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

/// The value after "name=", without matching quotes; none when `tag` is not "name=value".
std::optional<std::string_view> ValueOf(std::string_view tag, std::string_view name) {
  // The length test also keeps the index of '=' in range and demands a value: "color=" has 6
  // characters, not more than 5 + 1, so it is refused.
  if (tag.size() <= name.size() + 1 || !EqualsIgnoringCase(tag.substr(0, name.size()), name) || tag[name.size()] != '=')
    return std::nullopt;
  std::string_view value = tag.substr(name.size() + 1);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) {
    if (value.back() != value.front()) return std::nullopt;
    value = value.substr(1, value.size() - 2);
  }
  // ParseColor reads the first character unchecked and relies on this; a pair of quotes with
  // nothing inside ends here.
  if (value.empty()) return std::nullopt;
  return value;
}

std::optional<Color> ParseColor(std::string_view value) {
  if (value.front() == '#') return Color::FromHex(value);
  std::string lower(value);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return RichText::NamedColor(lower);
}

std::optional<float> ParseSize(std::string_view value) {
  float size = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  // The number must use up the whole value, so "12px" is refused; the negated comparison also
  // refuses NaN.
  if (error != std::errc() || end != value.data() + value.size() || !(size > 0)) return std::nullopt;
  return size;
}

std::optional<OpenTag> ParseOpening(std::string_view tag) {
  if (auto value = ValueOf(tag, "color")) {
    if (auto color = ParseColor(*value)) return OpenTag{TagKind::Color, *color, 0};
    return std::nullopt;
  }
  if (auto value = ValueOf(tag, "size")) {
    if (auto size = ParseSize(*value)) return OpenTag{TagKind::Size, {}, *size};
  }
  return std::nullopt;
}

std::optional<TagKind> ParseClosing(std::string_view tag) {
  if (EqualsIgnoringCase(tag, "/color")) return TagKind::Color;
  if (EqualsIgnoringCase(tag, "/size")) return TagKind::Size;
  return std::nullopt;
}

class Builder {
 public:
  void Text(std::string_view text) { _pending.append(text); }
  void Open(const OpenTag& tag) {
    Flush();
    _open.push_back(tag);
  }
  /// Closes the innermost open tag of `kind`; false when none is open.
  bool Close(TagKind kind) {
    // Tags may overlap: in "<color=red><size=20>a</color>b</size>" the colour closes first and b
    // keeps size 20.
    for (std::size_t i = _open.size(); i-- > 0;) {
      if (_open[i].Kind != kind) continue;
      // The waiting text was written under this tag, so it must become a run before the tag goes.
      Flush();
      _open.erase(_open.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
    return false;
  }
  std::vector<TextRun> Finish() {
    Flush();
    return std::move(_runs);
  }

 private:
  void Flush() {
    if (_pending.empty()) return;
    TextRun run;
    // Outermost first, so an inner tag overrides an outer one of its kind.
    for (const OpenTag& t : _open) {
      if (t.Kind == TagKind::Color) run.Tint = t.Tint;
      if (t.Kind == TagKind::Size) run.Size = t.Size;
    }
    // Joins neighbours of equal style: "a<size=5></size>b" gives one run, "ab".
    if (!_runs.empty() && _runs.back().Tint == run.Tint && _runs.back().Size == run.Size) {
      _runs.back().Text += _pending;
    } else {
      run.Text = std::move(_pending);
      _runs.push_back(std::move(run));
    }
    // Needed after the move too, which leaves the string's content unspecified.
    _pending.clear();
  }

  std::vector<OpenTag> _open;
  std::vector<TextRun> _runs;
  std::string _pending;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup) {
  Builder out;
  std::size_t i = 0;
  while (i < markup.size()) {
    const std::size_t open = markup.find('<', i);
    if (open == std::string_view::npos) {
      out.Text(markup.substr(i));
      break;
    }
    out.Text(markup.substr(i, open - i));
    const std::size_t close = markup.find('>', open + 1);
    // With no '>' left, no later tag can be complete, so the rest is text.
    if (close == std::string_view::npos) {
      out.Text(markup.substr(open));
      break;
    }
    // In "a < b <size=20>c" this is first " b <size=20", which is no tag; the rescan just after
    // the first '<' then finds the real one.
    const std::string_view tag = markup.substr(open + 1, close - open - 1);
    if (auto opening = ParseOpening(tag)) {
      out.Open(*opening);
      i = close + 1;
    } else if (auto closing = ParseClosing(tag); closing && out.Close(*closing)) {
      i = close + 1;
    } else {
      // Not markup: the '<' is text, and scanning goes on after it (a real tag may follow).
      out.Text("<");
      i = open + 1;
    }
  }
  return out.Finish();
}

std::string RichText::Strip(std::string_view markup) {
  std::string text;
  for (const TextRun& run : Parse(markup)) text += run.Text;
  return text;
}

std::optional<Color> RichText::NamedColor(std::string_view name) {
  for (const NamedEntry& e : NAMES)
    if (e.Name == name) return e.Value;
  return std::nullopt;
}

}  // namespace hopscape
