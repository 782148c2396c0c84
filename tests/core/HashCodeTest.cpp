/*
 * Pins the 32-bit string hash to fixed numbers and checks that its UTF-8 and UTF-16 overloads
 * agree. The hash runs over UTF-16 units as h * 31 + unit, so UTF-8 input has to be decoded first,
 * with U+FFFD taking the place of malformed bytes. The known values anchor both overloads; the
 * decoding tests then use the UTF-16 overload as the reference for the UTF-8 one.
 */
#include "core/HashCode.h"

#include <gtest/gtest.h>

#include <climits>
#include <string_view>

namespace hopscape {
namespace {

struct KnownHash {
  std::string_view utf8;
  std::u16string_view utf16;
  std::int32_t expected;
};

TEST(HashCode, MatchesKnownValuesOverUtf16Units) {
  // For "abc": 97 * 31 + 98 = 3105, then 3105 * 31 + 99 = 96354. Larger results wrap to 32 bits
  // and may be negative.
  const KnownHash cases[] = {
      {"", u"", 0},
      {"abc", u"abc", 96354},
      {"hello", u"hello", 99162322},
      {"polygenelubricants", u"polygenelubricants", INT32_MIN},  // wraps exactly onto -2^31
      {"\xF0\x9F\x98\x80", u"\U0001F600", 0xD83D * 31 + 0xDE00},  // one character, two units
      {"Hopscape goat \xF0\x9F\x90\x90 \xC3\xBC" "ber", u"Hopscape goat \U0001F410 \u00FCber", -264172898},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HashCode::Get32BitHashCode(c.utf8), c.expected) << "utf8 \"" << c.utf8 << "\"";
    EXPECT_EQ(HashCode::Get32BitHashCode(c.utf16), c.expected) << "utf16 of \"" << c.utf8 << "\"";
  }
}

// 16-bit input is not decoded, so a lone surrogate goes in as its own number and not as U+FFFD.
TEST(HashCode, Utf16OverloadHashesUnpairedSurrogatesAsTheyAre) {
  EXPECT_EQ(HashCode::Get32BitHashCode(std::u16string_view(u"\xD800")), 0xD800);
  EXPECT_EQ(HashCode::Get32BitHashCode(std::u16string_view(u"a\xDC00")), 'a' * 31 + 0xDC00);
}

struct Decoding {
  std::string_view utf8;
  std::u16string_view units;
};

TEST(HashCode, DecodesEveryUtf8LengthAtItsBounds) {
  // Edges between the one-, two-, three- and four-byte forms, both sides of the surrogate gap
  // (D7FF and E000), and the last code point.
  const Decoding cases[] = {
      {"\x7F", u"\u007F"},
      {"\xC2\x80", u"\u0080"},
      {"\xDF\xBF", u"\u07FF"},
      {"\xE0\xA0\x80", u"\u0800"},
      {"\xED\x9F\xBF", u"\uD7FF"},
      {"\xEE\x80\x80", u"\uE000"},
      {"\xEF\xBF\xBF", u"\uFFFF"},
      {"\xF0\x90\x80\x80", u"\U00010000"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HashCode::Get32BitHashCode(c.utf8), HashCode::Get32BitHashCode(c.units)) << "bytes of " << c.utf8;
}

TEST(HashCode, EachMalformedSequenceCountsAsOneReplacementCharacter) {
  // A sequence ends before the first byte that cannot continue it. E2 82 is a good start, so both
  // bytes together give one U+FFFD; after E0 an 80 is not allowed, so E0, 80 and AF give one each.
  const Decoding cases[] = {
      {"\xFF", u"\uFFFD"},
      {"a\x80z", u"a\uFFFDz"},                                // stray continuation byte
      {"\xC3(", u"\uFFFD("},                                  // the breaking byte starts afresh
      {"\xE2\x82(", u"\uFFFD("},                              // truncated three-byte form
      {"a\xE2\x82", u"a\uFFFD"},                              // truncated at the end
      {"\xF0\x9F\x98z", u"\uFFFDz"},                          // truncated four-byte form
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                          // overlong lead never leads
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},                // overlong three-byte form
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},                // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},      // past U+10FFFF
      {"\xF5\x80", u"\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    const auto expected = HashCode::Get32BitHashCode(c.units);
    EXPECT_EQ(HashCode::Get32BitHashCode(c.utf8), expected) << "bytes of \"" << c.utf8 << "\"";
  }
}

}  // namespace
}  // namespace hopscape
