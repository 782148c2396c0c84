/*
 * Feeds hand-written HTTP replies to the functions that turn a backend answer into either a typed
 * result or a BackendError, and checks which of the two comes out. BackendWire::Read takes the
 * reply and a reader for the expected type; the parameterized suite runs one reply through five
 * readers, so a bad answer has to fail in each of them. The remaining tests look at the fields
 * kept from good answers, at the details kept from a refusal, and at the JSON written for
 * requests.
 */
#include "platform/backend/BackendWire.h"

#include <gtest/gtest.h>

namespace hopscape {
namespace {

// Wraps data in the envelope of a successful answer. The text is pasted in as it stands, so it
// must be JSON itself: a string needs its own quotes. The last three fields are the Retry-After
// text, the transport error code and its detail.
HttpReply Ok(std::string data) { return {200, R"({"code": 200, "data": )" + data + "}", "", 0, ""}; }

// Answers that must come back as an error, never a crash, whatever the reader.
struct BadAnswer {
  const char* Name;
  HttpReply Reply;
  int ExpectedCode;
};

class BadAnswerTest : public ::testing::TestWithParam<BadAnswer> {};

TEST_P(BadAnswerTest, EveryReaderReportsTheCause) {
  const HttpReply& reply = GetParam().Reply;
  const int expected = GetParam().ExpectedCode;
  // Gives 0 when the reader produced a result, so an answer wrongly accepted shows up as a
  // mismatch with the expected code.
  auto codeOf = [](const auto& outcome) {
    const auto* error = std::get_if<BackendError>(&outcome);
    return error ? error->Code : 0;
  };
  EXPECT_EQ(codeOf(BackendWire::Read<LoginResult>(reply, BackendWire::ReadLoginResult)), expected);
  EXPECT_EQ(codeOf(BackendWire::Read<GetTitleDataResult>(reply, BackendWire::ReadTitleDataResult)), expected);
  EXPECT_EQ(codeOf(BackendWire::Read<ExecuteScriptResult>(reply, BackendWire::ReadScriptResult)), expected);
  EXPECT_EQ(codeOf(BackendWire::Read<GetLeaderboardResult>(reply, BackendWire::ReadLeaderboardResult)), expected);
  EXPECT_EQ(codeOf(BackendWire::Read<PlayerCombinedInfo>(reply, BackendWire::ReadPlayerInfoResult)), expected);
}

constexpr int INVALID = BackendError::INVALID_ANSWER;
// Well-formed JSON whose PlayerId alone fills the limit, so the text around it pushes the body
// over and size is the sole reason for refusal.
const std::string HUGE_BODY = R"({"code": 200, "data": {"PlayerId": ")" + std::string(BackendWire::MAX_ANSWER_BYTES, 'x') + "\"}}";

// The code comes from the most specific source at hand. A transport failure has no HTTP status and
// keeps its own code; a failed status is used as the code when the body holds no usable report, as
// with 502 and 500; a readable report wins over the status, so 429 with code 1199 gives 1199.
// Bodies with several fields carry a wrong value for each reader, because every reader looks at
// different ones. Names become part of the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Answers, BadAnswerTest,
    ::testing::Values(
        BadAnswer{"Empty", {200, "", "", 0, ""}, INVALID},
        BadAnswer{"NotJson", {200, "<html>hello</html>", "", 0, ""}, INVALID},
        BadAnswer{"Truncated", {200, R"({"code": 200, "data": {"PlayerId": "ab)", "", 0, ""}, INVALID},
        BadAnswer{"TopLevelArray", {200, "[1, 2]", "", 0, ""}, INVALID},
        BadAnswer{"NoData", {200, R"({"code": 200})", "", 0, ""}, INVALID},
        BadAnswer{"DataIsAString", Ok(R"("x")"), INVALID},
        BadAnswer{"EmptyData", Ok("{}"), INVALID},
        BadAnswer{"FieldsOfTheWrongType",
                  Ok(R"({"PlayerId": 5, "Data": [], "FunctionResult": 7, "Leaderboard": {}, "UserReadOnlyData": []})"),
                  INVALID},
        BadAnswer{"NumbersOutOfRange",
                  Ok(R"({"PlayerId": "", "Data": {"a": 1}, "FunctionResult": "no", "Leaderboard": [{"Position": -1,
                         "StatValue": 99999999999, "PlayerId": "p"}], "PlayerStatistics": [{"StatisticName": "a",
                         "Value": 1.5}]})"),
                  INVALID},
        BadAnswer{"NestedGarbage",
                  Ok(R"({"PlayerId": "p", "InfoResultPayload": {"PlayerProfile": {"PlayerId": "p",
                         "LinkedAccounts": ["x"]}}, "Data": {"k": null}, "Error": {"Message": "m"},
                         "Leaderboard": [null], "UserReadOnlyData": {"Level": {"Value": 3}},
                         "UserInventory": [{"ItemId": 4}]})"),
                  INVALID},
        BadAnswer{"Oversized", {200, HUGE_BODY, "", 0, ""}, BackendError::ANSWER_TOO_LARGE},
        BadAnswer{"NoAnswer", {0, "", "", BackendError::CONNECTION_FAILED, "refused"}, BackendError::CONNECTION_FAILED},
        BadAnswer{"TimedOut", {0, "", "", BackendError::TIMED_OUT, "read"}, BackendError::TIMED_OUT},
        BadAnswer{"ProxyPage", {502, "<html>Bad Gateway</html>", "", 0, ""}, 502},
        BadAnswer{"ErrorWithoutReport", {500, R"({"code": 500})", "", 0, ""}, 500},
        BadAnswer{"ErrorReportOfTheWrongTypes", {500, R"({"error": {"code": "x", "name": 3}})", "", 0, ""}, 500},
        BadAnswer{"RateLimited",
                  {429, R"({"code": 429, "error": {"code": 1199, "name": "TooManyRequests", "message": "slow"}})",
                   "3", 0, ""},
                  1199}),
    [](const ::testing::TestParamInfo<BadAnswer>& info) { return std::string(info.param.Name); });

TEST(BackendWireTest, ARefusalCarriesTheBackendsReportAndItsRetryAfter) {
  const HttpReply reply{429, R"({"code": 429, "error": {"code": 1199, "name": "TooManyRequests", "message": "slow"}})",
                        "3", 0, ""};
  // The reader for an empty result asks nothing of the data, so the error must come from the
  // status and the report. std::get throws if a result came back instead, which fails the test.
  const auto outcome = BackendWire::Read<EmptyResult>(reply, BackendWire::ReadEmptyResult);
  const BackendError& error = std::get<BackendError>(outcome);
  EXPECT_EQ(error.HttpStatus, 429);
  EXPECT_EQ(error.Name, "TooManyRequests");
  EXPECT_EQ(error.RetryAfterSeconds, 3);
  EXPECT_EQ(error.GenerateErrorReport(), "TooManyRequests (code 1199, HTTP 429): slow; retry after 3 s");
}

TEST(BackendWireTest, ALoginAnswerKeepsEveryPartAsked) {
  const auto outcome = BackendWire::Read<LoginResult>(
      Ok(R"({"PlayerId": "p1", "SessionToken": "t", "NewlyCreated": true, "InfoResultPayload": {
        "UserReadOnlyData": {"Level": {"Value": "3", "LastUpdated": "2027", "Permission": "Public"}},
        "PlayerProfile": {"PlayerId": "p1", "DisplayName": "Lunar Billy", "Created": "2027-01-01T00:00:00Z",
                          "LinkedAccounts": [{"Platform": 13, "Provider": "Apple"}]},
        "PlayerStatistics": [{"StatisticName": "Spring", "Value": 61400}], "UserInventory": []}})"),
      BackendWire::ReadLoginResult);
  const LoginResult& login = std::get<LoginResult>(outcome);
  EXPECT_EQ(login.PlayerId, "p1");
  EXPECT_TRUE(login.NewlyCreated);
  ASSERT_TRUE(login.InfoResultPayload);
  const PlayerCombinedInfo& info = *login.InfoResultPayload;
  EXPECT_EQ(info.UserReadOnlyData.at("Level").Value, "3");
  ASSERT_TRUE(info.Profile);
  EXPECT_EQ(info.Profile->DisplayName, "Lunar Billy");
  ASSERT_EQ(info.Profile->LinkedAccounts.size(), 1u);
  EXPECT_EQ(info.Profile->LinkedAccounts[0].Provider, "Apple");
  ASSERT_EQ(info.PlayerStatistics.size(), 1u);
  EXPECT_EQ(info.PlayerStatistics[0].Value, 61400);
  // The optional separates an inventory that was sent but is empty from one that was not sent; the
  // reader must not fold the two together.
  ASSERT_TRUE(info.UserInventory);
  EXPECT_TRUE(info.UserInventory->empty());
}

TEST(BackendWireTest, AScriptsOwnFailureIsAnAnswerNotAnError) {
  const auto outcome = BackendWire::Read<ExecuteScriptResult>(
      Ok(R"({"FunctionName": "EndRound", "FunctionResult": null, "Error": {"Error": "WrongSignature", "Message": "m"}})"),
      BackendWire::ReadScriptResult);
  // The backend answered properly and the script itself failed, so the failure travels inside the
  // result. Callers have to check Error there as well as handle the error outcome.
  const ExecuteScriptResult& result = std::get<ExecuteScriptResult>(outcome);
  ASSERT_TRUE(result.Error);
  EXPECT_EQ(result.Error->Error, "WrongSignature");
  EXPECT_TRUE(result.FunctionResult.is_null());
}

TEST(BackendWireTest, RequestsCarryOnlyTheAskedParts) {
  PlayerInfoRequestParameters info;
  info.GetUserReadOnlyData = true;
  info.UserReadOnlyDataKeys = {"Level"};
  info.GetPlayerProfile = true;
  info.ProfileConstraints = PlayerProfileViewConstraints{};
  // The other constraints stay false and must be absent from the JSON, not written as false.
  // Objects compare by content, so key order doesn't matter.
  info.ProfileConstraints->ShowDisplayName = true;
  EXPECT_EQ(BackendWire::ToJson(info),
            nlohmann::json::parse(R"({"GetUserReadOnlyData": true, "UserReadOnlyDataKeys": ["Level"],
                                      "GetPlayerProfile": true, "ProfileConstraints": {"ShowDisplayName": true}})"));
  // A request with nothing set still has to be an object; a default-constructed nlohmann value is
  // null and would not compare equal.
  EXPECT_EQ(BackendWire::ToJson(GetTitleDataRequest{}), nlohmann::json::object());
}

}  // namespace
}  // namespace hopscape
