/*
 * Checks the coin price helpers: showing a price, showing a quote's time and reading a quote from
 * a JSON answer. Each is called directly with plain values; the time test also has to change the
 * process's time zone and put it back.
 */
#include "backend/CoinPrice.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace hopscape {
namespace {

TEST(CoinPriceTest, PricesAreCentsBelowADollarWithAtMostTwoDecimals) {
  struct Case {
    double price;
    const char *number, *prefix, *suffix;
  };
  // Below one dollar the price is shown in cents: 0.0734 becomes 7.34, and 0.004 becomes .4
  // without its leading zero. From one dollar up, 12.345 rounds to 12.35. Zero shows no number,
  // only the cent sign.
  const Case cases[] = {{0.0734, "7.34", "", "¢"}, {0.5, "50", "", "¢"},   {0.004, ".4", "", "¢"},
                        {1, "1", "$", ""},         {12.345, "12.35", "$", ""}, {3.10, "3.1", "$", ""},
                        {0, "", "", "¢"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    const PriceParts parts = CoinPrice::FormatPrice(c.price);
    EXPECT_EQ(parts.Price, c.number);
    EXPECT_EQ(parts.Prefix, c.prefix);
    EXPECT_EQ(parts.Suffix, c.suffix);
  }
}

TEST(CoinPriceTest, TheQuoteTimeIsLocalOnATwelveHourClock) {
  const char* saved = std::getenv("TZ");
  // Copied because `setenv` may invalidate the pointer from `getenv`.
  const std::string previous = saved ? saved : "";
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(CoinPrice::FormatTime(0), "12:00 AM") << "time 0: local midnight of 1970-01-01 in UTC";
  EXPECT_EQ(CoinPrice::FormatTime(13 * 3600 + 5 * 60), "1:05 PM");
  setenv("TZ", "Etc/GMT+5", 1);  // five hours west
  tzset();
  EXPECT_EQ(CoinPrice::FormatTime(0), "7:00 PM");
  if (saved) setenv("TZ", previous.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST(CoinPriceTest, OnlyAFirstPriceThatIsANumberMakesAQuote) {
  const auto quote = CoinPrice::ParseAnswer(
      R"({"status": "success",\n "data": {"network": "DOGE", "prices": [{"price": "0.0734", "price_base": "USD",)"
      R"( "exchange": "x", "time": 1798923879}, {"price": "9"}]}})");
  ASSERT_TRUE(quote);
  EXPECT_DOUBLE_EQ(quote->Price, 0.0734);
  EXPECT_EQ(quote->Time, 1798923879);
  // A price must be a string that holds a number: a bare 0.07 is refused as well as "n/a".
  for (const char* bad : {R"({"data": {"prices": []}})", R"({"data": {"prices": [{"price": "n/a"}]}})",
                          R"({"data": {"prices": [{"price": 0.07}]}})", R"({"data": {}})", "<html>", ""}) {
    EXPECT_FALSE(CoinPrice::ParseAnswer(bad)) << bad;
  }
}

}  // namespace
}  // namespace hopscape
