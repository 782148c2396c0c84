/*
 * Issues and checks session tokens without storing them: version, player id, issue time and a
 * nonce joined by dots, followed by the hex HMAC-SHA256 of that text. Issue and Verify both go
 * through Sign, so a token made under another key does not match. Verify compares the signature
 * before it reads a field of the payload.
 */
#include "auth/SessionTokens.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace hopscape::server {

namespace {
constexpr const char* VERSION = "s1";

std::string Hex(const unsigned char* bytes, std::size_t length) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string text;
  text.reserve(length * 2);
  for (std::size_t i = 0; i < length; ++i) {
    // The high four bits come first: 0x3F gives "3", then "f".
    text.push_back(DIGITS[bytes[i] >> 4]);
    text.push_back(DIGITS[bytes[i] & 0xF]);
  }
  return text;
}

bool IsHex(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}
}  // namespace

std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  // The buffer starts as zeros, so going on after a failure would hand out a constant instead of a
  // random value.
  if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1) throw std::runtime_error("random generator failed");
  return Hex(buffer.data(), bytes);
}

std::string RandomGuid() {
  const std::string hex = RandomHex(16);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20, 12);
}

SessionTokens::SessionTokens(std::string key, std::int64_t lifetimeSeconds)
    : _key(std::move(key)), _lifetimeSeconds(lifetimeSeconds) {}

std::string SessionTokens::Sign(const std::string& payload) const {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), _key.data(), static_cast<int>(_key.size()),
            reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), mac, &length)) {
    throw std::runtime_error("HMAC failed");
  }
  return Hex(mac, length);
}

std::string SessionTokens::Issue(const std::string& playerId, std::int64_t nowSeconds) const {
  // The nonce of 16 hex digits makes two tokens differ even when one player logs in twice within a
  // second.
  const std::string payload = std::string(VERSION) + "." + playerId + "." + std::to_string(nowSeconds) + "." + RandomHex(8);
  return payload + "." + Sign(payload);
}

std::optional<std::string> SessionTokens::Verify(const std::string& token, std::int64_t nowSeconds) const {
  // Oversized text is dropped before the hashing, which bounds the work per token.
  if (token.size() > 256) return std::nullopt;
  // The mac is hex and holds no dot, so the last dot is where the payload ends.
  const auto macDot = token.rfind('.');
  if (macDot == std::string::npos) return std::nullopt;
  const std::string payload = token.substr(0, macDot);
  const std::string mac = token.substr(macDot + 1);
  const std::string expected = Sign(payload);
  // CRYPTO_memcmp takes the same time wherever the bytes differ, but it needs equal lengths, hence
  // the size test first.
  if (mac.size() != expected.size() || CRYPTO_memcmp(mac.data(), expected.data(), mac.size()) != 0) return std::nullopt;

  // The signature holds: the payload is ours, "s1.<player>.<issued>.<nonce>".
  const auto first = payload.find('.');
  // If a dot is missing, npos + 1 wraps to 0 and the next search starts over, so all three results
  // have to be tested below.
  const auto second = payload.find('.', first + 1);
  const auto third = payload.find('.', second + 1);
  if (first == std::string::npos || second == std::string::npos || third == std::string::npos) return std::nullopt;
  if (payload.substr(0, first) != VERSION) return std::nullopt;
  const std::string playerId = payload.substr(first + 1, second - first - 1);
  const std::string issuedText = payload.substr(second + 1, third - second - 1);
  std::int64_t issued = 0;
  const auto [end, ec] = std::from_chars(issuedText.data(), issuedText.data() + issuedText.size(), issued);
  if (ec != std::errc() || end != issuedText.data() + issuedText.size() || !IsHex(playerId)) return std::nullopt;
  // With an issue time of 1000, a token is accepted from 700, which allows for clocks that differ
  // by 300 seconds, up to and including 1000 plus the lifetime.
  if (nowSeconds < issued - 300 || nowSeconds - issued > _lifetimeSeconds) return std::nullopt;
  return playerId;
}

}  // namespace hopscape::server
