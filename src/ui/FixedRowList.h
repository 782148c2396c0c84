#pragma once
// FixedRowList: a scroll view's content made of equally tall rows, top to bottom, with an optional
// footer row after them (the leaderboard's "loading" row). Only the rows that lie in the viewport
// are under the content, and active; the others wait on an inactive shelf beside it, so nothing
// walks, lays out or draws them, and a list of ten thousand rows costs what a screenful does. The
// content's height follows the rows and the footer.

#include <cstddef>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class GameObject;
class RectTransform;

class FixedRowList final : public Component, public ILateUpdate {
 public:
  /// The element the rows are placed in (a scroll view's content, anchored at its top edge).
  Ref<GameObject> Content;
  /// The window the content is seen through.
  Ref<GameObject> Viewport;
  /// Height of every row, reference pixels (above 0).
  float RowHeight = 100;
  /// The row kept after the last one; counted in the height only while active.
  Ref<GameObject> Footer;

  /// Places `row` (made under the content) after the last row.
  void Add(GameObject& row);
  std::size_t RowCount() const { return _rows.size(); }
  /// The row at `index`, or null when it is gone.
  GameObject* Row(std::size_t index) const;
  /// The rows [first, last) now active.
  std::size_t FirstShown() const { return _first; }
  std::size_t EndShown() const { return _end; }
  /// Sizes the content and switches rows on and off for the current scroll position.
  void Refresh();

  void LateUpdate() override { Refresh(); }

 private:
  void SetShown(std::size_t index, bool shown);

  GameObject& Shelf(RectTransform& content);

  std::vector<Ref<GameObject>> _rows;
  Ref<GameObject> _shelf;
  std::size_t _first = 0;
  std::size_t _end = 0;
};

}  // namespace hopscape
