/*
 * Reads a catalog item's JSON settings tolerantly: text that is not a JSON object gives no result,
 * while a bad or absent key costs just that field.
 */
#include "backend/CatalogItemCustomData.h"

#include <nlohmann/json.hpp>

namespace hopscape {

std::optional<CatalogItemCustomData> CatalogItemCustomData::Parse(std::string_view json) {
  // The false turns exceptions off; a syntax error comes back as a discarded value, tested next.
  const auto object = nlohmann::json::parse(json, nullptr, false);
  if (object.is_discarded() || !object.is_object()) return std::nullopt;
  CatalogItemCustomData data;
  // The destination's type selects the check, without conversion: {"Level": "3", "Priority": 2}
  // leaves Level at 0 and sets Priority to 2.
  auto read = [&](const char* key, auto& into) {
    const auto it = object.find(key);
    using T = std::decay_t<decltype(into)>;
    if (it == object.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
      if (it->is_boolean()) into = it->template get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
      if (it->is_number_integer()) into = it->template get<int>();
    } else {
      if (it->is_string()) into = it->template get<std::string>();
    }
  };
  read("ResourceName", data.ResourceName);
  read("Level", data.Level);
  read("Priority", data.Priority);
  read("StoreOffsetX", data.StoreOffsetX);
  read("StoreOffsetY", data.StoreOffsetY);
  read("Special", data.Special);
  read("Classic", data.Classic);
  read("Category", data.Category);
  return data;
}

}  // namespace hopscape
