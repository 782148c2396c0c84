/*
 * Checks that a session token gives back its player id only while it is unaltered, unexpired and
 * signed with the same key. Times are passed in as plain seconds, so expiry is tested without
 * waiting. The random id helpers are checked for form and for not repeating.
 */
#include "auth/SessionTokens.h"

#include <gtest/gtest.h>

namespace hopscape::server {
namespace {

const std::string KEY = "0123456789abcdefghijklmnopqrstuvwxyz";

TEST(SessionTokensTest, VerifiesOnlyItsOwnUnexpiredTokens) {
  const SessionTokens tokens(KEY, 3600);
  const std::string token = tokens.Issue("19cfa43509f8d8dc", 1'000'000);
  EXPECT_EQ(tokens.Verify(token, 1'000'000), "19cfa43509f8d8dc");
  // The last valid second is included: 1'000'000 + 3600 still passes, and 1'003'601 is refused
  // below.
  EXPECT_EQ(tokens.Verify(token, 1'003'600), "19cfa43509f8d8dc");

  std::string otherPlayer = token;
  // Relies on the player id being readable in the token.
  otherPlayer.replace(otherPlayer.find("19cf"), 4, "29cf");
  const std::string issuedLater = tokens.Issue("19cfa43509f8d8dc", 2'000'000);
  struct Case {
    const char* Name;
    std::string Token;
    std::int64_t Now;
  };
  const std::vector<Case> refused{
      {"expired", token, 1'003'601},
      {"issued in the future", issuedLater, 1'000'000},
      {"another key", SessionTokens(KEY + "x", 3600).Issue("19cfa43509f8d8dc", 1'000'000), 1'000'000},
      {"payload changed", otherPlayer, 1'000'000},
      {"signature cut", token.substr(0, token.size() - 2), 1'000'000},
      {"empty", "", 1'000'000},
      {"no dots", "abcdef", 1'000'000},
  };
  for (const Case& c : refused) EXPECT_FALSE(tokens.Verify(c.Token, c.Now)) << c.Name;
}

TEST(SessionTokensTest, IdsHaveTheirForms) {
  // Eight random bytes give two hex digits each.
  EXPECT_EQ(RandomHex(8).size(), 16u);
  const std::string guid = RandomGuid();
  ASSERT_EQ(guid.size(), 36u);
  for (const std::size_t dash : {8u, 13u, 18u, 23u}) EXPECT_EQ(guid[dash], '-');
  EXPECT_NE(RandomGuid(), guid);
}

}  // namespace
}  // namespace hopscape::server
