#pragma once
// Text: a string drawn in its rectangle, with the markup of RichText (colour and size runs),
// aligned at one of nine places, optionally wrapped at the rectangle's width, with an optional
// outline. Line breaks are "\n", "\r\n" or "\r".
//
// Measuring: the text is cut into words and spaces, each measured once with Fonts; a new width
// only re-wraps the measured pieces. Nothing is measured again until the content, the font size,
// the face or the markup switch change, so rebuilding a layout with unchanged texts measures
// nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RichText.h"

namespace hopscape {

/// One stretch of a line in one run, as placed in the text's rectangle.
struct TextFragment {
  /// Index into Text::Runs().
  std::size_t Run = 0;
  std::string Text;
  /// Top-left corner in the element's own space, reference pixels.
  Vector2 Position;
  float Width = 0;
  /// Font size, reference pixels.
  float Size = 0;
};

/// One line: its fragments are Fragments[First, First + Count).
struct TextLine {
  std::size_t First = 0;
  std::size_t Count = 0;
  float Width = 0;
  float Height = 0;
};

/// A text as laid out in its rectangle.
struct TextLayout {
  std::vector<TextFragment> Fragments;
  std::vector<TextLine> Lines;
  /// The space the lines take, reference pixels.
  float Width = 0;
  float Height = 0;
};

class Text final : public Graphic, public ILayoutElement {
 public:
  /// Reference pixels.
  static constexpr float DEFAULT_FONT_SIZE = 32;

  /// The content, markup included.
  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  /// Size of the text outside size tags, reference pixels (above 0).
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size);
  FontStyle GetFontStyle() const { return _style; }
  void SetFontStyle(FontStyle style);
  /// Where the block of lines sits in the rectangle, and each line in its row.
  Alignment GetAlignment() const { return _alignment; }
  void SetAlignment(Alignment alignment);
  /// True breaks lines at spaces to fit the rectangle's width; false keeps each line whole.
  bool Wrap() const { return _wrap; }
  void SetWrap(bool wrap);
  /// False shows markup as written.
  bool RichTextEnabled() const { return _richText; }
  void SetRichText(bool enabled);
  /// Line advance as a multiple of the font's line height.
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);
  /// Outline drawn around the glyphs, `OutlineWidth` reference pixels wide (0: none). The
  /// outline does not change the text's size.
  Color OutlineColor() const { return _outlineColor; }
  void SetOutlineColor(const Color& color) { _outlineColor = color; }
  float OutlineWidth() const { return _outlineWidth; }
  void SetOutlineWidth(float width) { _outlineWidth = width < 0 ? 0 : width; }

  /// The runs of the content (one plain run when rich text is off; none when it is empty).
  const std::vector<TextRun>& Runs() const;
  /// The colour a fragment is drawn in: its run's colour, else the text's, with the text's
  /// tint and canvas-group alpha.
  Color FragmentColor(const TextFragment& fragment) const;

  /// Width of the longest line without wrapping, reference pixels.
  float PreferredWidth() const override;
  /// Height of all lines, wrapped at the rectangle's current width when wrapping, reference pixels.
  float PreferredHeight() const override;
  /// Lines and fragments as placed in the current rectangle.
  const TextLayout& Layout() const;

 protected:
  ILayoutElement* AsLayoutElement() override { return this; }

 private:
  enum class PieceKind : std::uint8_t { Word, Space, Break };
  struct Piece {
    std::uint32_t Run;
    std::uint32_t Begin;
    std::uint32_t End;
    float Width;
    float LineHeight;
    PieceKind Kind;
  };
  struct Line {
    std::size_t First;  // pieces [First, Last) shown, trailing spaces left out
    std::size_t Last;
    float Width;
    float Height;
  };

  void ContentChanged();
  void Parse() const;
  void Measure() const;
  /// Lines of the measured pieces at `width` (no limit when not wrapping).
  void BreakLines(float width, std::vector<Line>& lines) const;
  float HeightOf(const std::vector<Line>& lines) const;
  float WrapWidth() const;

  std::string _text;
  float _fontSize = DEFAULT_FONT_SIZE;
  FontStyle _style = FontStyle::Normal;
  Alignment _alignment = Alignment::UpperLeft;
  bool _wrap = true;
  bool _richText = true;
  float _lineSpacing = 1;
  Color _outlineColor = Color::Black();
  float _outlineWidth = 0;

  // Caches, each valid until what it depends on changes.
  mutable bool _parsed = false;
  mutable std::vector<TextRun> _runs;
  mutable bool _measured = false;
  mutable std::vector<Piece> _pieces;
  mutable float _baseLineHeight = 0;
  mutable float _preferredWidth = 0;
  mutable bool _heightValid = false;
  mutable float _heightWidth = 0;
  mutable float _height = 0;
  mutable std::vector<Line> _lines;
  mutable bool _layoutValid = false;
  mutable Vector2 _layoutSize;
  mutable TextLayout _layout;
};

}  // namespace hopscape
