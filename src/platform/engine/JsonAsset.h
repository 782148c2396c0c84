#pragma once
// JsonAsset: a JSON file loaded from the resources folder (tunables, title data).

#include <nlohmann/json.hpp>
#include <string>

namespace hopscape {

struct JsonAsset {
  /// The file's stem.
  std::string Name;
  /// The parsed document.
  nlohmann::json Value;
};

}  // namespace hopscape
