/*
 * Runs an HttpServer on its own thread inside the test process and talks to it as a client would.
 * The constructor makes the store, loads settings and title data, binds a port and then starts
 * serving. Each call opens its own client, and its answer passes through ToReply, so tests see one
 * shape whatever came back. Login gives the session whose token StartRound and EndRound send.
 */
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include "backend/RoundSignature.h"
#include "settings/ServerSettings.h"
#include "title/TitleData.h"

namespace hopscape::server::testing {

// The store is made from _folder's path, so _folder has to stay declared before _store; in reverse
// order, the server goes first, then the store, then the folder.
TestServer::TestServer(const StoreFactory& factory, std::vector<std::string> settings, const std::string& titleDataDir)
    : _store(factory.Make(_folder.Path())) {
  settings.insert(settings.begin(), std::string("RoundSignatureSalt=") + TEST_SALT);
  ServerSettings parsed = ServerSettings::InMemory(settings);
  TitleData titleData = TitleData::Load(titleDataDir, TitleDataChecks::Default());
  _server = std::make_unique<HttpServer>(*_store, std::move(parsed), std::move(titleData), Clock);
  // Port 0 lets the system pick a free one. Binding before the thread starts means _port is known
  // once the constructor returns.
  _port = _server->Bind("127.0.0.1", 0);
  _serving = std::thread([this] { _server->Serve(); });
}

TestServer::~TestServer() {
  // Stop comes first so that Serve can return; destroying a thread that was not joined would end
  // the process.
  _server->Stop();
  _serving.join();
}

namespace {
Reply ToReply(const httplib::Result& result) {
  Reply reply;
  if (!result) return reply;
  reply.Status = result->status;
  // With exceptions off, text that is not JSON gives a discarded value, which becomes null below.
  reply.Body = nlohmann::json::parse(result->body, nullptr, false);
  if (reply.Body.is_discarded()) reply.Body = nullptr;
  reply.RetryAfter = result->get_header_value("Retry-After");
  return reply;
}
}  // namespace

Reply TestServer::PostRaw(const std::string& path, const std::string& body, const std::string& token) {
  httplib::Client client("127.0.0.1", _port);
  httplib::Headers headers;
  if (!token.empty()) headers.emplace(HttpServer::SESSION_HEADER, token);
  return ToReply(client.Post(path, headers, body, "application/json"));
}

Reply TestServer::Post(const std::string& path, const nlohmann::json& body, const std::string& token) {
  return PostRaw(path, body.dump(), token);
}

Reply TestServer::Get(const std::string& path) {
  httplib::Client client("127.0.0.1", _port);
  return ToReply(client.Get(path));
}

Session TestServer::Login(const std::string& customId, bool create) {
  const Reply reply = Post("/v1/login/custom-id", {{"CustomId", customId}, {"CreateAccount", create}});
  EXPECT_EQ(reply.Status, 200) << reply.Body.dump();
  // EXPECT_EQ does not leave the function, and Data() throws on an answer without "data".
  if (reply.Status != 200) return {};
  return {reply.Data()["PlayerId"], reply.Data()["SessionToken"]};
}

std::string TestServer::StartRound(const Session& session) {
  const Reply reply = Post("/v1/script", {{"FunctionName", "StartRound"}}, session.Token);
  EXPECT_EQ(reply.Status, 200) << reply.Body.dump();
  if (reply.Status != 200 || !reply.Data()["FunctionResult"].is_object()) {
    ADD_FAILURE() << "no round: " << reply.Body.dump();
    return {};
  }
  return reply.Data()["FunctionResult"]["RoundId"];
}

std::int64_t TestServer::Today() const {
  // Local midnight at UTC+1 of the server's current local date there.
  const std::int64_t local = Clock.NowSeconds() + 3600;
  // At 82800 (23:00 UTC) local is 86400, day 1, and the result is 82800 again: midnight at UTC+1.
  return ServerClock::FloorDiv(local, ServerClock::SECONDS_PER_DAY) * ServerClock::SECONDS_PER_DAY - 3600;
}

Reply TestServer::EndRound(const Session& session, const std::string& roundId, int scoreMs, std::vector<int> challenges,
                           std::int64_t challengeDay, int timeZone, bool tampered, int signatureDelta) {
  // -1 stands for today, at UTC+1 whatever timeZone says.
  if (challengeDay == -1) challengeDay = Today();
  // tampered goes into the signature only; the request has no field for it.
  RoundSignatureInput input{TEST_SALT, roundId, static_cast<double>(timeZone), scoreMs, tampered,
                            static_cast<std::int32_t>(challengeDay), challenges};
  const std::int32_t signature = RoundSignature::Generate(input) + signatureDelta;
  const nlohmann::json argument = {{"RoundId", roundId},       {"ClientScoreMS", scoreMs},
                                   {"ClientTimeZone", static_cast<double>(timeZone)}, {"Device", 1},
                                   {"DailyChallenges", challenges}, {"DailyChallengeEpoch", challengeDay},
                                   {"Signature", signature}};
  return Post("/v1/script", {{"FunctionName", "EndRound"}, {"FunctionParameter", argument}}, session.Token);
}

}  // namespace hopscape::server::testing
