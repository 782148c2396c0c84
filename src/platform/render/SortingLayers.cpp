/*
 * Builds the list of bands once, in the constructor, and finds names in it by a linear search.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace hopscape {

SortingLayers::SortingLayers() : SortingLayers({"Background", "Default", "Foreground", "UI"}) {}

SortingLayers::SortingLayers(std::vector<std::string> backToFront) {
  for (auto& name : backToFront)
    if (std::find(_names.begin(), _names.end(), name) == _names.end()) _names.push_back(std::move(name));
  // Must come before _default is taken, since inserting at the front moves the others up: A, B
  // becomes Default 0, A 1, B 2.
  if (IndexOf(DEFAULT_LAYER) < 0) _names.insert(_names.begin(), std::string(DEFAULT_LAYER));
  _default = IndexOf(DEFAULT_LAYER);
}

int SortingLayers::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < _names.size(); ++i)
    if (_names[i] == name) return static_cast<int>(i);
  return -1;
}

int SortingLayers::DrawIndexOf(std::string_view name) const {
  const int index = IndexOf(name);
  return index < 0 ? _default : index;
}

}  // namespace hopscape
