#pragma once
// Fields: typed reading of request fields. Every getter throws ApiError::BadParam naming the
// field and what it must be, so a wrong request gets a clear answer and never reaches the store.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hopscape::server {

class Fields {
 public:
  /// `body` must be a JSON object (checked by the caller).
  explicit Fields(const nlohmann::json& body) : _body(body) {}

  /// A string of `minLength` to `maxLength` bytes of printable text (no control characters).
  std::string String(const char* name, std::size_t minLength, std::size_t maxLength) const;
  std::optional<std::string> OptionalString(const char* name, std::size_t minLength, std::size_t maxLength) const;
  bool Bool(const char* name, bool fallback) const;
  /// A whole number in [min, max]; a double with no fraction (3600.0) counts as whole.
  std::int64_t Int(const char* name, std::int64_t min, std::int64_t max) const;
  std::int64_t Int(const char* name, std::int64_t min, std::int64_t max, std::int64_t fallback) const;
  /// A list of at most `maxCount` whole numbers in [min, max].
  std::vector<std::int64_t> IntList(const char* name, std::size_t maxCount, std::int64_t min, std::int64_t max) const;
  /// A list of at most `maxCount` strings, each 1 to `maxLength` bytes; absent gives empty.
  std::vector<std::string> StringList(const char* name, std::size_t maxCount, std::size_t maxLength) const;
  /// An object member (absent: an empty object); anything else is refused.
  nlohmann::json Object(const char* name) const;

  bool Has(const char* name) const { return _body.contains(name) && !_body.at(name).is_null(); }

 private:
  const nlohmann::json& _body;
};

/// Whether `text` is valid UTF-8 without control characters.
bool IsCleanText(const std::string& text);

}  // namespace hopscape::server
