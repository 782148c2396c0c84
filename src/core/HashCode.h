#pragma once
// HashCode: the 32-bit text hash that devices and the backend must agree on (round signatures, the
// seed of the signed-result shuffle, catalog item ids). It runs over UTF-16 code units, so UTF-8
// text is decoded on the fly; never hash the UTF-8 bytes directly.

#include <cstdint>
#include <string_view>

namespace hopscape {

class HashCode {
 public:
  /// h := h * 31 + c over the UTF-16 code units of `utf8`, wrapping in 32 bits; 0 for "".
  /// A character outside the Basic Multilingual Plane counts as its two surrogate units; each
  /// malformed byte sequence counts as one U+FFFD.
  static std::int32_t Get32BitHashCode(std::string_view utf8);
  /// The same hash over UTF-16 code units as they are (unpaired surrogates included).
  static std::int32_t Get32BitHashCode(std::u16string_view utf16);
};

}  // namespace hopscape
