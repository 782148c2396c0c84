#include "backend/RoundSignature.h"

#include <cmath>
#include <utility>

#include "core/HashCode.h"

namespace hopscape {

namespace {

// The draws of Rndm::Shuffle seeded with the round id's hash, repeated here because Rndm reaches
// the engine's random source, which the server does not build. The game's tests hold the two to
// the same order.
class SignatureShuffle {
 public:
  explicit SignatureShuffle(std::int32_t seed) : _state(seed) {}

  void Shuffle(std::vector<std::string>& list) {
    const std::size_t length = list.size();
    for (std::size_t i = 0; i < length; ++i) std::swap(list[i], list[IndexFor(length)]);
  }

 private:
  std::int32_t Next() {
    auto x = static_cast<std::uint32_t>(_state);
    x ^= x << 13;
    x ^= static_cast<std::uint32_t>(static_cast<std::int32_t>(x) >> 17);
    x ^= x << 5;
    _state = static_cast<std::int32_t>(x);
    return _state;
  }

  std::size_t IndexFor(std::size_t length) {
    const std::int64_t value = Next();
    const auto magnitude = static_cast<std::uint64_t>(value < 0 ? -value : value);
    return static_cast<std::size_t>(magnitude % length);
  }

  std::int32_t _state;
};

std::string OffsetText(double offset) {
  // A whole number of seconds, written as an integer; the llround keeps "-0" from appearing.
  return std::to_string(std::llround(offset));
}

}  // namespace

std::string RoundSignature::SignedText(const RoundSignatureInput& input) {
  std::vector<std::string> list;
  list.reserve(6 + input.Challenges.size());
  list.emplace_back(input.Salt);
  list.emplace_back(input.RoundId);
  list.push_back(OffsetText(input.TimeZoneOffset));
  list.push_back(std::to_string(input.ScoreMs));
  list.emplace_back(input.Tampered ? "true" : "false");
  list.push_back(std::to_string(input.ChallengeDay));
  for (const std::int32_t difficulty : input.Challenges) list.push_back(std::to_string(difficulty));

  SignatureShuffle(HashCode::Get32BitHashCode(input.RoundId)).Shuffle(list);

  std::string joined;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) joined += '|';
    joined += list[i];
  }
  return joined;
}

std::int32_t RoundSignature::Generate(const RoundSignatureInput& input) {
  return HashCode::Get32BitHashCode(SignedText(input));
}

}  // namespace hopscape
