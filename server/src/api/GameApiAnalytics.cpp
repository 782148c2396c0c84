/*
 * Takes a batch of analytics records, checks each one and hands them to the store in a single
 * call. A bad record refuses the whole batch, since the store is reached only after the loop. Each
 * record gets an event id that stays the same when the client sends it again.
 */
#include <openssl/evp.h>

#include "api/ApiError.h"
#include "api/Fields.h"
#include "api/GameApi.h"

namespace hopscape::server {

namespace {
constexpr std::size_t MAX_RECORDS = 200;

// Each digest byte becomes two lowercase digits, high half first: 0xAB gives "ab". SHA-256 yields
// 32 bytes, so 64 digits.
std::string Sha256Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(DIGITS[digest[i] >> 4]);
    hex.push_back(DIGITS[digest[i] & 0xF]);
  }
  return hex;
}
}  // namespace

nlohmann::ordered_json GameApi::IntakeAnalytics(const ApiRequest& request) {
  const nlohmann::json& batch = request.Body;
  if (!batch.is_array() || batch.size() > MAX_RECORDS) {
    throw ApiError::BadParam("the batch must be a list of at most " + std::to_string(MAX_RECORDS) + " records");
  }
  std::vector<AnalyticsRecord> records;
  records.reserve(batch.size());
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const nlohmann::json& item = batch[i];
    const std::string where = "record " + std::to_string(i) + ": ";
    if (!item.is_object()) throw ApiError::BadParam(where + "not an object");
    try {
      const Fields f(item);
      AnalyticsRecord record;
      record.Type = f.String("type", 1, 16);
      if (record.Type != "track" && record.Type != "profile" && record.Type != "alias") {
        throw ApiError::BadParam("\"type\" must be \"track\", \"profile\" or \"alias\"");
      }
      // Checked here but not given a field of its own; it stays readable in the record's Body. The
      // same goes for "properties" below.
      f.String("distinct_id", 1, 128);
      record.ClientTimeMs = f.Int("time", 0, INT64_MAX / 2, 0);
      if (record.Type == "track") {
        record.Name = f.String("event", 1, 128);
        f.Object("properties");
      }
      record.PlayerId = request.PlayerId;
      // The record's own id when the client gives one; otherwise its content, which a retried
      // batch repeats byte for byte (the map form sorts the keys).
      const std::optional<std::string> given = f.OptionalString("event_id", 1, 128);
      const nlohmann::json canonical = item;
      record.Body = canonical.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      // The prefixes keep the two sorts of id apart, so an id chosen by a client cannot equal one
      // computed from content.
      record.EventId = given ? "id:" + *given : "sha256:" + Sha256Hex(record.Body);
      records.push_back(std::move(record));
    } catch (const ApiError& error) {
      // Adds the record's index, counted from 0, so the client can find the faulty entry in its
      // batch.
      throw ApiError::BadParam(where + error.what());
    }
  }
  const int added = _store.AddAnalytics(records);
  return {{"Received", records.size()}, {"Stored", added}};
}

}  // namespace hopscape::server
