/*
 * Shows a window of rows by moving them between the content and an inactive shelf. Add() puts a
 * row on the shelf, and Refresh(), run on every late update, sizes the content, works out which
 * indices overlap the viewport and passes the differences to SetShown(). The range [_first, _end)
 * remembers what the last refresh showed.
 */
#include "ui/FixedRowList.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace hopscape {

namespace {
// Hangs the rect from its parent's top edge at full width. `top` counts downwards while y runs
// upwards, hence the minus: row 3 at height 100 sits at y -300.
void PlaceAt(RectTransform& rect, float top, float height) {
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, height});
  rect.SetAnchoredPosition({0, -top});
}
}  // namespace

GameObject& FixedRowList::Shelf(RectTransform& content) {
  // Made on first need as a sibling of the content, and made again if its object is gone.
  if (GameObject* shelf = _shelf.Get()) return *shelf;
  GameObject& shelf = CreateUIObject("Shelf", content.Parent());
  shelf.SetActive(false);
  _shelf = &shelf;
  return shelf;
}

void FixedRowList::Add(GameObject& row) {
  // Off the content until a refresh finds it in view.
  row.SetActive(false);
  if (RectTransform* content = Content ? RectTransform::Of(*Content) : nullptr)
    row.GetTransform().SetParent(&Shelf(*content).GetTransform(), false);
  _rows.emplace_back(&row);
}

GameObject* FixedRowList::Row(std::size_t index) const { return index < _rows.size() ? _rows[index].Get() : nullptr; }

void FixedRowList::SetShown(std::size_t index, bool shown) {
  GameObject* row = Row(index);
  RectTransform* content = Content ? RectTransform::Of(*Content) : nullptr;
  // Rows already in the wanted state cost nothing more, so a refresh without scrolling moves no
  // row.
  if (row == nullptr || content == nullptr || row->ActiveSelf() == shown) return;
  if (shown) {
    row->GetTransform().SetParent(content, false);
    if (RectTransform* rect = RectTransform::Of(*row)) PlaceAt(*rect, RowHeight * static_cast<float>(index), RowHeight);
    row->SetActive(true);
  } else {
    row->SetActive(false);
    row->GetTransform().SetParent(&Shelf(*content).GetTransform(), false);
  }
}

void FixedRowList::Refresh() {
  RectTransform* content = Content ? RectTransform::Of(*Content) : nullptr;
  RectTransform* viewport = Viewport ? RectTransform::Of(*Viewport) : nullptr;
  if (content == nullptr || viewport == nullptr || RowHeight <= 0) return;
  const float rowsHeight = RowHeight * static_cast<float>(_rows.size());
  float height = rowsHeight;
  if (GameObject* footer = Footer.Get()) {
    RectTransform* rect = RectTransform::Of(*footer);
    if (rect != nullptr && footer->ActiveSelf()) {
      const float footerHeight = rect->Size().y;
      PlaceAt(*rect, rowsHeight, footerHeight);
      height += footerHeight;
    }
  }
  // Comes before the bounds are measured, so that the range below rests on the new height. The
  // tolerance avoids a resize for rounding noise.
  if (std::abs(content->Size().y - height) > 0.01f) content->SetSizeWithCurrentAnchors(RectAxis::Vertical, height);

  // The content's top edge in the viewport's space, and the viewport's own span.
  const Rect bounds = content->BoundsIn(*viewport);
  const Rect view = viewport->LocalRect();
  const float top = bounds.y + bounds.height;
  const auto count = static_cast<double>(_rows.size());
  // With rows 100 high, a viewport from y -500 to 0 and the content's top at 250, first is
  // floor(2.5) = 2 and end is ceil(7.5) = 8, so rows 2 to 7 show. Clamping precedes the cast
  // because a negative double can't be converted to an unsigned index.
  const double first = std::clamp(std::floor(static_cast<double>(top - (view.y + view.height)) / RowHeight), 0.0, count);
  const double end = std::clamp(std::ceil(static_cast<double>(top - view.y) / RowHeight), first, count);
  const auto newFirst = static_cast<std::size_t>(first), newEnd = static_cast<std::size_t>(end);
  // Rows outside the old range are already on the shelf, so only that range is searched for rows
  // to hide.
  for (std::size_t i = _first; i < _end; ++i)
    if (i < newFirst || i >= newEnd) SetShown(i, false);
  for (std::size_t i = newFirst; i < newEnd; ++i) SetShown(i, true);
  _first = newFirst;
  _end = newEnd;
}

}  // namespace hopscape
