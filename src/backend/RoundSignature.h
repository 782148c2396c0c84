#pragma once
// RoundSignature: the salted hash that signs a round end. The game computes it over what it sends
// and the server computes it again over what it received; both use this code, so the two agree
// bit for bit. Depends on HashCode and the standard library only (the server builds it too).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hopscape {

/// What a round-end signature covers.
struct RoundSignatureInput {
  std::string_view Salt;        ///< the shared 19-character secret
  std::string_view RoundId;
  double TimeZoneOffset = 0;    ///< seconds east of UTC; always a whole number
  std::int32_t ScoreMs = 0;
  bool Tampered = false;        ///< the round timer's tamper flag
  std::int32_t ChallengeDay = 0;  ///< the day value of today's challenge set
  std::vector<std::int32_t> Challenges;  ///< reported difficulties, in their order
};

class RoundSignature {
 public:
  /// The signed list in its shuffled order, joined with "|": the text whose hash is the signature.
  static std::string SignedText(const RoundSignatureInput& input);
  /// HashCode::Get32BitHashCode of SignedText(input).
  static std::int32_t Generate(const RoundSignatureInput& input);
};

}  // namespace hopscape
