/*
 * Checks the round signature against a second construction of the same text: the fields become
 * strings, are shuffled by a generator seeded from the round id, joined with bars and hashed to 32
 * bits. One test compares both the text and its hash, so a mismatch shows which stage differs; the
 * other changes one field at a time and expects another signature.
 */
#include "backend/RoundSignature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HashCode.h"
#include "core/Rndm.h"

namespace hopscape {
namespace {

// The signed list built and shuffled with the game's own Rndm: the order RoundSignature must
// repeat without it.
std::string ShuffledWithRndm(const RoundSignatureInput& in, const std::string& offsetText) {
  // The starting order matters: the shuffle moves positions, so the same seed gives another text
  // when two differing fields trade places here. Six fixed entries come first, then one per
  // challenge: {1, 3} makes a list of eight.
  std::vector<std::string> list{std::string(in.Salt), std::string(in.RoundId), offsetText,
                                std::to_string(in.ScoreMs), in.Tampered ? "true" : "false",
                                std::to_string(in.ChallengeDay)};
  for (const int d : in.Challenges) list.push_back(std::to_string(d));
  Rndm(HashCode::Get32BitHashCode(in.RoundId)).Shuffle(list);
  std::string joined;
  for (std::size_t i = 0; i < list.size(); ++i) joined += (i ? "|" : "") + list[i];
  return joined;
}

struct SignatureCase {
  const char* RoundId;
  double Offset;
  // The expected text of Offset, spelled out by hand so that the formatting of the double is
  // checked as well: 3600 must appear as "3600", without decimals.
  const char* OffsetText;
  int Score;
  bool Tampered;
  int Day;
  std::vector<int> Challenges;
};

TEST(RoundSignatureTest, ShufflesAsRndmDoesAndHashesTheJoinedText) {
  // The edges covered are an empty round id, which still has to seed the shuffle, a negative score
  // and day, the largest 32-bit score, and a round id with multi-byte characters.
  const std::vector<SignatureCase> cases{
      {"3f2b8c1e-9a4d-4e6f-8b2a-1c3d5e7f9a0b", 3600, "3600", 61234, false, 1798761600, {}},
      {"round-2", -18000, "-18000", 0, true, 1798675200, {1, 3}},
      {"", 0, "0", -5, false, -1, {2, 1, 3}},
      {"d\xC3\xA9j\xC3\xA0", 19800, "19800", 2147483647, true, 0, {3}},
  };
  for (const SignatureCase& c : cases) {
    RoundSignatureInput in{"0123456789abcdefghi", c.RoundId, c.Offset, c.Score, c.Tampered, c.Day, c.Challenges};
    const std::string expected = ShuffledWithRndm(in, c.OffsetText);
    EXPECT_EQ(RoundSignature::SignedText(in), expected) << c.RoundId;
    EXPECT_EQ(RoundSignature::Generate(in), HashCode::Get32BitHashCode(expected)) << c.RoundId;
  }
}

TEST(RoundSignatureTest, EveryFieldChangesTheSignature) {
  const RoundSignatureInput base{"0123456789abcdefghi", "r-1", 3600, 42000, false, 1798761600, {1, 2}};
  const int signature = RoundSignature::Generate(base);
  // Each copy differs from base in one field, so the index printed on failure names the field that
  // left the signature unchanged.
  std::vector<RoundSignatureInput> changed(7, base);
  changed[0].Salt = "0123456789abcdefghj";
  changed[1].RoundId = "r-2";
  changed[2].TimeZoneOffset = 7200;
  changed[3].ScoreMs = 42001;
  changed[4].Tampered = true;
  changed[5].ChallengeDay = 1798675200;
  changed[6].Challenges = {1};
  for (std::size_t i = 0; i < changed.size(); ++i) EXPECT_NE(RoundSignature::Generate(changed[i]), signature) << i;
}

}  // namespace
}  // namespace hopscape
