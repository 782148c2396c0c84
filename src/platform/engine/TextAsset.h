#pragma once
// TextAsset: a text file loaded from the resources folder.

#include <string>

namespace hopscape {

struct TextAsset {
  /// The file's stem.
  std::string Name;
  /// The file's bytes, unchanged.
  std::string Content;
};

}  // namespace hopscape
