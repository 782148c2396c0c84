#pragma once
// CoinPrice: the coin price quote of the public price service (its address is the
// "CoinPriceUrl" setting) and how the menu writes it: cents below one dollar, at most two
// decimals, and the quote's local time on a 12-hour clock.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace hopscape {

struct CoinQuote {
  double Price = 0;
  std::int32_t Time = 0;  ///< seconds since 1970-01-01 00:00 UTC
};

struct PriceParts {
  std::string Price;   ///< the number, "#.##"
  std::string Prefix;  ///< "$", or empty below one dollar
  std::string Suffix;  ///< "¢" below one dollar, else empty
};

class CoinPrice {
 public:
  static constexpr const char* URL_KEY = "CoinPriceUrl";
  static constexpr const char* PATH = "/api/v2/get_price/DOGE/USD";

  /// The first quote of the service's answer (each two-character "\n" read as a line feed first);
  /// none when the answer has no first price or its price is not a number.
  static std::optional<CoinQuote> ParseAnswer(std::string text);
  /// The price in dollars, or in cents below one dollar.
  static PriceParts FormatPrice(double price);
  /// At most two decimals, trailing zeros dropped, no leading zero before the point: "0.5" is ".5".
  static std::string FormatNumber(double value);
  /// `t` in local time as "h:mm tt" ("9:05 PM").
  static std::string FormatTime(std::time_t t);
};

}  // namespace hopscape
