#pragma once
// SortingLayers: the named bands sprites are drawn in, back to front. A renderer names its band;
// within a band its order decides. The list is the game's to set (a "Debris" band for knocked-off
// accessories, say); a name not in it draws with "Default".

#include <string>
#include <string_view>
#include <vector>

namespace hopscape {

class SortingLayers {
 public:
  /// The band renderers start in.
  static constexpr std::string_view DEFAULT_LAYER = "Default";

  /// "Background", "Default", "Foreground", "UI", back to front.
  SortingLayers();
  /// The given names, back to front; "Default" is added at the front when missing, and repeated
  /// names are dropped after their first place.
  explicit SortingLayers(std::vector<std::string> backToFront);

  /// Names back to front.
  const std::vector<std::string>& Names() const { return _names; }
  /// Place of `name` counted from the back, or -1 when it is not in the list.
  int IndexOf(std::string_view name) const;
  /// Place of `name`, or the place of "Default" for a name not in the list.
  int DrawIndexOf(std::string_view name) const;

 private:
  std::vector<std::string> _names;
  int _default = 0;
};

}  // namespace hopscape
