// End to end: the game's executable lets the autopilot play three rounds against a real server
// (its wall-clock check off: headless rounds run faster than real time) and the server's records
// agree with what the game was told.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/LocalBackendServer.h"
#include "support/TempDir.h"

namespace hopscape {
namespace {

// Reads the whole file into a string. A file that cannot be opened gives an empty string, so its
// absence shows up later, in the callers' counts or parsing.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(BotOnlineRoundsTest, ThreeSignedRoundEndsAreAcceptedAndTheServerAgrees) {
  testing::LocalBackendServer server({"RoundWallClockCheck=off"});
  // Port 0 means the server did not come up; going on would only produce misleading connection
  // errors.
  ASSERT_GT(server.Port(), 0);
  testing::TempDir scratch;
  const std::string out = (scratch.Path() / "out.txt").string();
  const std::string log = (scratch.Path() / "log.txt").string();
  // Standard output and standard error go to separate files because each is searched for different
  // lines below. The game is given the server's own salt, since both sides must sign the same text
  // with it for the round ends to be accepted.
  const std::string command = std::string(HOPSCAPE_GAME_BINARY) +
                              " --headless --bot --rounds 3 --seed 2 --bot-hands-off 40 --data-dir " +
                              (scratch.Path() / "data").string() + " --backend " + server.Url() +
                              " --setting RoundSignatureSalt=" + testing::LocalBackendServer::SALT +
                              " --setting UserID=bot-online-test > " + out + " 2> " + log;
  // The call blocks until the game has quit, so both output files are complete when they are read.
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(out);

  const std::string printed = ReadAll(out);
  std::vector<double> seconds;
  // The group captures just the number, so a line with "round 2: 61.23 s" yields 61.23.
  const std::regex roundLine(R"(round \d+: ([0-9.]+) s)");
  for (auto it = std::sregex_iterator(printed.begin(), printed.end(), roundLine); it != std::sregex_iterator(); ++it)
    seconds.push_back(std::stod((*it)[1]));
  ASSERT_EQ(seconds.size(), 3u) << printed;

  const std::string logged = ReadAll(log);
  std::vector<nlohmann::json> ends;
  // The match is greedy but a dot does not cross a line break, so it runs to the last brace on the
  // line and keeps nested objects whole.
  const std::regex endLine(R"(Client successfully ended round in cloud\. (\{.*\}))");
  for (auto it = std::sregex_iterator(logged.begin(), logged.end(), endLine); it != std::sregex_iterator(); ++it)
    ends.push_back(nlohmann::json::parse((*it)[1].str()));
  ASSERT_EQ(ends.size(), 3u) << "three accepted round ends";
  EXPECT_EQ(logged.find("Internet connectivity error"), std::string::npos);

  httplib::Client client("127.0.0.1", server.Port());
  // With CreateAccount false the login works only if the game's run has already created this
  // account, so the records read here are the ones its rounds left behind.
  const auto login = client.Post("/v1/login/custom-id", R"({"CustomId": "bot-online-test", "CreateAccount": false,
      "InfoRequestParameters": {"GetUserReadOnlyData": true}})", "application/json");
  ASSERT_TRUE(login);
  // The auto copies "data" out of the temporary parse result; readOnly below refers into that copy
  // and stays valid with it.
  const auto data = nlohmann::json::parse(login->body)["data"];
  const auto& readOnly = data["InfoResultPayload"]["UserReadOnlyData"];
  // The server keeps these values as strings, hence the conversion. The last round end carries the
  // running totals, so it is the one to compare with.
  EXPECT_EQ(readOnly["XP"]["Value"], std::to_string(ends.back()["CurrentXp"].get<int>()));
  EXPECT_EQ(readOnly["Level"]["Value"], std::to_string(ends.back()["CurrentLevel"].get<int>()));

  const double best = *std::max_element(seconds.begin(), seconds.end());
  const auto top = client.Post("/v1/leaderboard/top", {{"X-Session-Token", data["SessionToken"].get<std::string>()}},
                               R"({"StatisticName": "Test Season", "StartPosition": 0, "MaxResultsCount": 10})",
                               "application/json");
  ASSERT_TRUE(top);
  const auto board = nlohmann::json::parse(top->body)["data"]["Leaderboard"];
  // Three rounds by one player leave a single row, which must hold the best of them rather than
  // the last or the sum.
  ASSERT_EQ(board.size(), 1u);
  EXPECT_EQ(board[0]["PlayerId"], data["PlayerId"]);
  // The board stores milliseconds and the game prints seconds: 61234 is compared as 61.234. The
  // tolerance of 0.01 s leaves room for rounding in the printed number.
  EXPECT_NEAR(board[0]["StatValue"].get<int>() / 1000.0, best, 0.01);
}

// Counts the places where the fragment starts. The search resumes one character after each hit, so
// overlapping hits count too: "aa" is found twice in "aaa".
int Count(const std::string& text, const std::string& fragment) {
  int n = 0;
  for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

// What `./hop play` does for a player who has named no backend: the game starts its own server
// next to its data, plays signed rounds on it, and stops it when it quits; the next run finds the
// same server data.
TEST(BotOnlineRoundsTest, WithoutAnAddressTheGamePlaysOnItsOwnServerAndStopsIt) {
  // The directory outlives both runs of the loop; the second run can find the first one's server
  // data only because of that.
  testing::TempDir scratch;
  const auto data = scratch.Path() / "data";
  std::string salt;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    const std::string log = (scratch.Path() / ("log" + std::to_string(run) + ".txt")).string();
    const std::string command = std::string(HOPSCAPE_GAME_BINARY) +
                                " --headless --bot --rounds 1 --seed 2 --bot-hands-off 40 --data-dir " +
                                data.string() + " --local-server " + HOPSCAPE_SERVER_BINARY + " > /dev/null 2> " + log;
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(log);
    const std::string logged = ReadAll(log);
    EXPECT_NE(logged.find("LocalServer: the game's own backend is up"), std::string::npos) << logged;
    EXPECT_EQ(Count(logged, "Client successfully ended round in cloud."), 1);
    EXPECT_EQ(logged.find("Internet connectivity error"), std::string::npos);
    EXPECT_EQ(logged.find("127.0.0.1"), std::string::npos) << "the backend's address is not logged";

    const std::string serverLog = ReadAll(data / "server" / "server.log");
    // The server log grows across runs, so the number of stop lines equals the run number: one
    // after the first quit, two after the second.
    EXPECT_EQ(Count(serverLog, "hopscape-server stopped"), run) << "stopped cleanly at every quit\n" << serverLog;
    const auto settings = nlohmann::json::parse(ReadAll(data / "server" / "server-settings.json"));
    // The first run records the salt, which makes the comparison below trivially true for it; the
    // real check comes in run 2, where a freshly created server directory would be expected to
    // show another salt.
    if (run == 1) salt = settings["RoundSignatureSalt"];
    EXPECT_EQ(settings["RoundSignatureSalt"], salt) << "the second run reuses the first one's server data";
  }
}

}  // namespace
}  // namespace hopscape
