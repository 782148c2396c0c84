#include "core/HashCode.h"

namespace hopscape {

namespace {
constexpr char16_t Replacement = 0xFFFD;

// The hash accumulates in unsigned arithmetic: wrap-around is defined there and gives the same
// bits as two's-complement overflow.
struct Accumulator {
  std::uint32_t H = 0;
  void Add(char16_t unit) { H = H * 31u + unit; }
  void AddCodePoint(std::uint32_t cp) {
    if (cp < 0x10000) {
      Add(static_cast<char16_t>(cp));
    } else {
      cp -= 0x10000;
      Add(static_cast<char16_t>(0xD800 + (cp >> 10)));
      Add(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
  }
};

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }
}  // namespace

std::int32_t HashCode::Get32BitHashCode(std::string_view utf8) {
  // Malformed input is replaced the way standard decoders do it ("maximal subparts"): a lead byte
  // followed by the longest run of continuation bytes that could still begin a valid sequence
  // becomes one U+FFFD, and the byte that broke the sequence starts afresh. So "\xE2\x82(" is
  // U+FFFD then "(", and the encoded surrogate "\xED\xA0\x80" is three U+FFFD.
  Accumulator acc;
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      acc.Add(lead);
      ++i;
      continue;
    }
    int needed = 0;
    std::uint32_t cp = 0;
    // Bounds of the second byte: narrower than 80..BF where a wider range would allow overlong
    // forms, surrogates or values past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      needed = 1;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      needed = 2;
      cp = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      needed = 3;
      cp = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      // A stray continuation byte or a byte that never leads (C0, C1, F5..FF).
      acc.Add(Replacement);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool complete = true;
    for (int k = 0; k < needed; ++k, ++j) {
      const unsigned char b = j < n ? bytes[j] : 0;
      const bool fits = j < n && (k == 0 ? (b >= low && b <= high) : IsContinuation(b));
      if (!fits) {
        complete = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    if (complete) {
      acc.AddCodePoint(cp);
    } else {
      acc.Add(Replacement);
    }
    i = j;
  }
  return static_cast<std::int32_t>(acc.H);
}

std::int32_t HashCode::Get32BitHashCode(std::u16string_view utf16) {
  Accumulator acc;
  for (const char16_t unit : utf16) acc.Add(unit);
  return static_cast<std::int32_t>(acc.H);
}

}  // namespace hopscape
