#pragma once
// PreviewDef: where the picture of a cosmetic item lies under the resources root, and what is
// loaded there.

#include <string>

namespace hopscape {

enum class PreviewType {
  None,      ///< nothing to show (not a cosmetic kind)
  Sprite,
  Template,  ///< an object template (a trail's preview, which moves)
};

struct PreviewDef {
  std::string Path;
  PreviewType Type = PreviewType::None;

  bool operator==(const PreviewDef&) const = default;
};

}  // namespace hopscape
