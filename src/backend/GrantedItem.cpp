/*
 * Reads and writes a granted item as one flat JSON object. The shared wire code handles the
 * inventory fields, and the character, owner and result are read from or added to the same object.
 */
#include "backend/GrantedItem.h"

#include <stdexcept>

#include "platform/backend/BackendWire.h"

namespace hopscape {

GrantedItem GrantedItem::FromJson(const nlohmann::json& record) {
  if (!record.is_object()) throw std::runtime_error("a granted item is not an object");
  GrantedItem item = FromItemInstance(BackendWire::ReadItemInstance(record));
  // Absent and null both read as an empty string; any other non-string throws.
  auto text = [&](const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || it->is_null()) return std::string();
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a string");
    return it->get<std::string>();
  };
  item.CharacterId = text("CharacterId");
  item.OwnerPlayerId = text("OwnerPlayerId");
  // Without a "Result" the item keeps its default of false.
  if (const auto it = record.find("Result"); it != record.end() && !it->is_null()) {
    if (!it->is_boolean()) throw std::runtime_error("\"Result\" is not a bool");
    item.Result = it->get<bool>();
  }
  return item;
}

nlohmann::json GrantedItem::ToJson() const {
  nlohmann::json out = BackendWire::ToJson(ToItemInstance());
  out["CharacterId"] = CharacterId;
  out["OwnerPlayerId"] = OwnerPlayerId;
  out["Result"] = Result;
  return out;
}

}  // namespace hopscape
