/*
 * Turns the price service's JSON answer into a quote and writes its price and time as menu text.
 * ParseAnswer checks each level down to the first price and gives no quote when one is missing.
 * FormatPrice picks the unit and leaves the digits to FormatNumber.
 */
#include "backend/CoinPrice.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace hopscape {

std::optional<CoinQuote> CoinPrice::ParseAnswer(std::string text) {
  // A backslash and an n between tokens are not valid JSON, while a line feed there is plain white
  // space.
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
  const auto answer = nlohmann::json::parse(text, nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) return std::nullopt;
  const auto data = answer.find("data");
  if (data == answer.end() || !data->is_object()) return std::nullopt;
  const auto prices = data->find("prices");
  if (prices == data->end() || !prices->is_array() || prices->empty() || !(*prices)[0].is_object()) return std::nullopt;
  const auto& first = (*prices)[0];
  const auto price = first.find("price");
  if (price == first.end() || !price->is_string()) return std::nullopt;
  const std::string& digits = price->get_ref<const std::string&>();
  CoinQuote quote;
  // The whole string must be a number, so "0.08 USD" is refused. from_chars also accepts "inf" and
  // "nan", hence the finite test.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), quote.Price);
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(quote.Price)) return std::nullopt;
  const auto time = first.find("time");
  // A missing or out-of-range time does not void the quote; Time stays 0.
  if (time != first.end() && time->is_number_integer()) {
    const auto seconds = time->get<std::int64_t>();
    if (seconds >= INT32_MIN && seconds <= INT32_MAX) quote.Time = static_cast<std::int32_t>(seconds);
  }
  return quote;
}

std::string CoinPrice::FormatNumber(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  if (const auto point = text.find('.'); point != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // "0.05" becomes ".05", and "-0.5" keeps its sign as "-.5".
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  if (text == "0" || text == "-0") return "";  // "#.##" writes no digit for zero
  return text;
}

PriceParts CoinPrice::FormatPrice(double price) {
  // A price of 0.0825 is written as 8.25 with the cent sign, and exactly 1 as "1" with the dollar
  // sign.
  if (price < 1) return {FormatNumber(price * 100), "", "¢"};
  return {FormatNumber(price), "$", ""};
}

std::string CoinPrice::FormatTime(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d:%02d %s", hour, local.tm_min, local.tm_hour < 12 ? "AM" : "PM");
  return buffer;
}

}  // namespace hopscape
