/*
 * Turns a string into placed fragments through a chain of lazy caches: Parse makes runs, Measure
 * cuts them into pieces with widths, BreakLines groups pieces into lines, and Layout positions
 * them. Each stage first brings the earlier ones up to date, and setters only clear the flags of
 * the stages they affect. Pieces name runs by index and lines name pieces by index, so rebuilding
 * an earlier stage must also invalidate the later ones.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace hopscape {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }
bool IsBreak(char c) { return c == '\n' || c == '\r'; }

}  // namespace

void Text::ContentChanged() {
  _parsed = false;
  _measured = false;
  _heightValid = false;
  _layoutValid = false;
  SetLayoutDirty();
}

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  ContentChanged();
}

void Text::SetFontSize(float size) {
  // Written as a negation so that NaN is refused too.
  if (!(size > 0)) {
    Log::Warning("Text " + Name() + ": the font size must be above 0");
    return;
  }
  if (size == _fontSize) return;
  _fontSize = size;
  ContentChanged();
}

void Text::SetFontStyle(FontStyle style) {
  if (style == _style) return;
  _style = style;
  ContentChanged();
}

void Text::SetRichText(bool enabled) {
  if (enabled == _richText) return;
  _richText = enabled;
  ContentChanged();
}

void Text::SetAlignment(Alignment alignment) {
  _alignment = alignment;
  // Alignment moves lines without resizing them, so the broken lines stay valid and the parent
  // layout need not run again.
  _layoutValid = false;
}

void Text::SetWrap(bool wrap) {
  if (wrap == _wrap) return;
  _wrap = wrap;
  // The measured pieces and the preferred width do not depend on wrapping and are kept.
  _heightValid = false;
  _layoutValid = false;
  SetLayoutDirty();
}

void Text::SetLineSpacing(float spacing) {
  if (spacing == _lineSpacing) return;
  _lineSpacing = spacing;
  _heightValid = false;
  _layoutValid = false;
  SetLayoutDirty();
}

void Text::Parse() const {
  if (_parsed) return;
  _runs.clear();
  if (_richText)
    _runs = RichText::Parse(_text);
  else if (!_text.empty())
    _runs.push_back(TextRun{_text, std::nullopt, std::nullopt});
  _parsed = true;
}

const std::vector<TextRun>& Text::Runs() const {
  Parse();
  return _runs;
}

void Text::Measure() const {
  if (_measured) return;
  Parse();
  Fonts& fonts = Fonts::Current();
  _pieces.clear();
  _baseLineHeight = fonts.LineHeight(_fontSize, _style);
  for (std::size_t r = 0; r < _runs.size(); ++r) {
    const std::string& s = _runs[r].Text;
    const float size = _runs[r].Size.value_or(_fontSize);
    const float lineHeight = size == _fontSize ? _baseLineHeight : fonts.LineHeight(size, _style);
    std::size_t i = 0;
    // For example "a  b\r\nc" becomes word [0,1), space [1,3), word [3,4), break [4,6) and word
    // [6,7), as byte offsets into the run.
    while (i < s.size()) {
      std::size_t j = i + 1;
      PieceKind kind;
      if (IsBreak(s[i])) {
        kind = PieceKind::Break;
        if (s[i] == '\r' && j < s.size() && s[j] == '\n') ++j;
      } else if (IsSpace(s[i])) {
        kind = PieceKind::Space;
        while (j < s.size() && IsSpace(s[j])) ++j;
      } else {
        kind = PieceKind::Word;
        while (j < s.size() && !IsSpace(s[j]) && !IsBreak(s[j])) ++j;
      }
      const float width = kind == PieceKind::Break ? 0 : fonts.MeasureWidth(std::string_view(s).substr(i, j - i), size, _style);
      _pieces.push_back(Piece{static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j),
                              width, lineHeight, kind});
      i = j;
    }
  }
  std::vector<Line> unwrapped;
  // With no width limit only break characters end a line, so the widest line here is the preferred
  // width.
  BreakLines(std::numeric_limits<float>::infinity(), unwrapped);
  _preferredWidth = 0;
  for (const Line& line : unwrapped) _preferredWidth = std::max(_preferredWidth, line.Width);
  _measured = true;
}

void Text::BreakLines(float width, std::vector<Line>& lines) const {
  lines.clear();
  if (_pieces.empty()) return;
  Line line{0, 0, 0, 0};
  // Spaces after the last word count only when another word follows on the same line, so
  // trailing spaces never widen a line and the spaces at a wrap vanish.
  float pendingWidth = 0;
  float pendingHeight = 0;
  bool hasWord = false;
  auto finish = [&](std::size_t next) {
    // Reached with no height when the line holds nothing but spaces, or when the text ends in a
    // break; it still takes up a row.
    if (line.Height == 0) line.Height = _baseLineHeight;
    lines.push_back(line);
    line = Line{next, next, 0, 0};
    pendingWidth = pendingHeight = 0;
    hasWord = false;
  };
  for (std::size_t i = 0; i < _pieces.size(); ++i) {
    const Piece& p = _pieces[i];
    if (p.Kind == PieceKind::Break) {
      // An empty line is as tall as the run its break character belongs to, so a blank line inside
      // a size tag follows that size.
      if (!hasWord && line.Height == 0) line.Height = p.LineHeight;
      finish(i + 1);
    } else if (p.Kind == PieceKind::Space) {
      pendingWidth += p.Width;
      pendingHeight = std::max(pendingHeight, p.LineHeight);
    } else {
      // At width 100, words of 60 and 50 with a space of 10 need 120, so the second word starts a
      // new line, and the space falls between the two lines' ranges. Requiring a word already on
      // the line lets an overlong word overflow instead of leaving an empty line before it.
      if (hasWord && line.Width + pendingWidth + p.Width > width) finish(i);
      line.Width += pendingWidth + p.Width;
      line.Height = std::max({line.Height, pendingHeight, p.LineHeight});
      pendingWidth = pendingHeight = 0;
      // Advanced by words only, which leaves trailing spaces outside the range Layout draws.
      line.Last = i + 1;
      hasWord = true;
    }
  }
  // Closes the last line; "a\n" therefore has two lines, the second one empty.
  finish(_pieces.size());
}

float Text::HeightOf(const std::vector<Line>& lines) const {
  float height = 0;
  for (const Line& line : lines) height += line.Height * _lineSpacing;
  return height;
}

float Text::WrapWidth() const {
  if (!_wrap) return std::numeric_limits<float>::infinity();
  const RectTransform* rect = GetRectTransform();
  // Without a rectangle the limit is 0, which puts each word piece on its own line.
  return rect ? rect->Size().x : 0;
}

float Text::PreferredWidth() const {
  Measure();
  return _preferredWidth;
}

float Text::PreferredHeight() const {
  Measure();
  const float width = WrapWidth();
  // Infinity equals itself, so unwrapped text also hits this cache whatever the rectangle's width.
  if (!_heightValid || width != _heightWidth) {
    BreakLines(width, _lines);
    _height = HeightOf(_lines);
    _heightWidth = width;
    _heightValid = true;
    // The placed fragments were built from the old lines.
    _layoutValid = false;
  }
  return _height;
}

const TextLayout& Text::Layout() const {
  const RectTransform* rect = GetRectTransform();
  const Rect area = rect ? rect->LocalRect() : Rect{};
  PreferredHeight();  // breaks the lines at the current width
  if (_layoutValid && _layoutSize == area.Size()) return _layout;
  _layout = TextLayout{};
  _layout.Height = _height;
  // y grows upward, so the free height is taken off the top edge: an area from -50 to 50 with 40
  // of text and a fraction of 0.5 starts at 50 - 30 = 20. Text taller than the area makes the free
  // height negative and starts above the edge.
  const float blockTop = area.y + area.height - (area.height - _height) * FractionFromTop(_alignment);
  float top = blockTop;
  for (const Line& line : _lines) {
    TextLine out{_layout.Fragments.size(), 0, line.Width, line.Height * _lineSpacing};
    float x = area.x + (area.width - line.Width) * FractionFromLeft(_alignment);
    for (std::size_t i = line.First; i < line.Last; ++i) {
      const Piece& p = _pieces[i];
      if (p.Kind == PieceKind::Break) continue;
      const TextRun& run = _runs[p.Run];
      const std::string_view piece = std::string_view(run.Text).substr(p.Begin, p.End - p.Begin);
      // Neighbouring pieces of one run merge into one fragment; the count check keeps a new line
      // from extending the previous line's last fragment.
      if (out.Count > 0 && _layout.Fragments.back().Run == p.Run) {
        TextFragment& last = _layout.Fragments.back();
        last.Text += piece;
        last.Width += p.Width;
      } else {
        _layout.Fragments.push_back(TextFragment{p.Run, std::string(piece), {x, top}, p.Width, run.Size.value_or(_fontSize)});
        ++out.Count;
      }
      x += p.Width;
    }
    _layout.Width = std::max(_layout.Width, line.Width);
    _layout.Lines.push_back(out);
    top -= out.Height;
  }
  _layoutSize = area.Size();
  _layoutValid = true;
  return _layout;
}

Color Text::FragmentColor(const TextFragment& fragment) const {
  const Color base = GetColor();
  // A fragment kept from an older layout may name a run that is gone; it then gets the text's own
  // colour.
  Color c = fragment.Run < Runs().size() ? Runs()[fragment.Run].Tint.value_or(base) : base;
  const Color tint = Tint();
  c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * CanvasGroup::AlphaOf(GetGameObject())};
  return c;
}

}  // namespace hopscape
