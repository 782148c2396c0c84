/*
 * Turns members of a JSON request body into typed, bounded C++ values, or throws
 * ApiError::BadParam with a message that names the field. The getters ask Has() first, which
 * counts a JSON null as absent, then test the JSON type, and only then convert, so a wrong type
 * ends as an ApiError and not as an exception of the JSON library. Depending on the getter, an
 * absent field gives an error, a fallback or an empty value. Text also passes through IsCleanText.
 */
#include "api/Fields.h"

#include "api/ApiError.h"

namespace hopscape::server {

namespace {
std::string Quote(const char* name) { return std::string("\"") + name + "\""; }
}  // namespace

// Walks the text one encoded character at a time: the lead byte says how many continuation bytes
// follow, and those must look like 10xxxxxx. For "é" (C3 A9) the lead C3 gives extra = 1, A9 &
// 0xC0 is 0x80, and i moves on by 2. Empty text passes, so a minimum length is the caller's job.
bool IsCleanText(const std::string& text) {
  std::size_t i = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  while (i < text.size()) {
    const unsigned char lead = bytes[i];
    if (lead < 0x20 || lead == 0x7F) return false;
    std::size_t extra = 0;
    if (lead < 0x80) {
      extra = 0;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra and must lie inside the text, or the loop below
    // would read past it. With 3 bytes and a three-byte lead at i = 1, 1 + 2 >= 3 refuses the
    // cut-off character.
    if (extra > 0 && i + extra >= text.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

std::string Fields::String(const char* name, std::size_t minLength, std::size_t maxLength) const {
  auto value = OptionalString(name, minLength, maxLength);
  if (!value) throw ApiError::BadParam(Quote(name) + " is required");
  return *value;
}

// Lengths are counted in bytes, not characters. Only an absent or null field gives nullopt; a
// present but wrong one still throws.
std::optional<std::string> Fields::OptionalString(const char* name, std::size_t minLength, std::size_t maxLength) const {
  if (!Has(name)) return std::nullopt;
  const auto& value = _body.at(name);
  if (!value.is_string()) throw ApiError::BadParam(Quote(name) + " must be a string");
  auto text = value.get<std::string>();
  if (text.size() < minLength || text.size() > maxLength) {
    throw ApiError::BadParam(Quote(name) + " must have " + std::to_string(minLength) + " to " +
                             std::to_string(maxLength) + " bytes");
  }
  if (!IsCleanText(text)) throw ApiError::BadParam(Quote(name) + " holds control characters or invalid UTF-8");
  return text;
}

bool Fields::Bool(const char* name, bool fallback) const {
  if (!Has(name)) return fallback;
  const auto& value = _body.at(name);
  if (!value.is_boolean()) throw ApiError::BadParam(Quote(name) + " must be true or false");
  return value.get<bool>();
}

std::int64_t Fields::Int(const char* name, std::int64_t min, std::int64_t max) const {
  if (!Has(name)) throw ApiError::BadParam(Quote(name) + " is required");
  const auto& value = _body.at(name);
  bool whole = value.is_number_integer();
  std::int64_t parsed = 0;
  if (whole) {
    // The JSON library keeps non-negative integers as unsigned, so a value above INT64_MAX would
    // turn negative in the conversion and could slip into the range.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
      whole = false;
    } else {
      parsed = value.get<std::int64_t>();
    }
  } else if (value.is_number_float()) {
    // Clients whose JSON writer prints every number as a double send 3600.0 for 3600.
    const double d = value.get<double>();
    // The bounds come first because casting a double outside the int64 range is undefined. The
    // round trip then finds fractions: 3600.5 becomes 3600 and no longer compares equal, while
    // 3600.0 does.
    whole = d >= -9.2e18 && d <= 9.2e18 && d == static_cast<double>(static_cast<std::int64_t>(d));
    if (whole) parsed = static_cast<std::int64_t>(d);
  }
  if (!whole || parsed < min || parsed > max) {
    throw ApiError::BadParam(Quote(name) + " must be a whole number from " + std::to_string(min) + " to " +
                             std::to_string(max));
  }
  return parsed;
}

// The fallback is returned as it is, without a check against min and max.
std::int64_t Fields::Int(const char* name, std::int64_t min, std::int64_t max, std::int64_t fallback) const {
  return Has(name) ? Int(name, min, max) : fallback;
}

std::vector<std::int64_t> Fields::IntList(const char* name, std::size_t maxCount, std::int64_t min,
                                          std::int64_t max) const {
  std::vector<std::int64_t> list;
  if (!Has(name)) return list;
  const auto& value = _body.at(name);
  if (!value.is_array() || value.size() > maxCount) {
    throw ApiError::BadParam(Quote(name) + " must be a list of at most " + std::to_string(maxCount) + " numbers");
  }
  for (const auto& element : value) {
    if (!element.is_number_integer() || element.get<std::int64_t>() < min || element.get<std::int64_t>() > max) {
      throw ApiError::BadParam(Quote(name) + " must hold whole numbers from " + std::to_string(min) + " to " +
                               std::to_string(max));
    }
    list.push_back(element.get<std::int64_t>());
  }
  return list;
}

std::vector<std::string> Fields::StringList(const char* name, std::size_t maxCount, std::size_t maxLength) const {
  std::vector<std::string> list;
  if (!Has(name)) return list;
  const auto& value = _body.at(name);
  if (!value.is_array() || value.size() > maxCount) {
    throw ApiError::BadParam(Quote(name) + " must be a list of at most " + std::to_string(maxCount) + " strings");
  }
  for (const auto& element : value) {
    // The order matters: is_string() must hold before get<std::string>() is called, or the library
    // would throw its own error type.
    if (!element.is_string() || element.get<std::string>().empty() || element.get<std::string>().size() > maxLength ||
        !IsCleanText(element.get<std::string>())) {
      throw ApiError::BadParam(Quote(name) + " must hold strings of 1 to " + std::to_string(maxLength) + " bytes");
    }
    list.push_back(element.get<std::string>());
  }
  return list;
}

nlohmann::json Fields::Object(const char* name) const {
  if (!Has(name)) return nlohmann::json::object();
  const auto& value = _body.at(name);
  if (!value.is_object()) throw ApiError::BadParam(Quote(name) + " must be an object");
  return value;
}

}  // namespace hopscape::server
