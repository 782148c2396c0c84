#pragma once
// GetOrCreate: the "value under this key, made on first use" lookup of tallies and per-key lists.

namespace hopscape {

/// The value stored under `key` in `map` (a std::map or std::unordered_map); when there is none, a
/// default-constructed value is stored under `key` first. The reference lives as long as the entry.
template <class Map>
typename Map::mapped_type& GetOrCreate(Map& map, const typename Map::key_type& key) {
  return map.try_emplace(key).first->second;
}

}  // namespace hopscape
