/*
 * Turns typed backend requests into JSON bodies and checked JSON answers into typed records. An
 * answer goes through ReadEnvelope first, which sorts out transport failures, oversized bodies and
 * refusals, and yields the "data" object on success. The matching reader then pulls fields out of
 * it with the small helpers in the unnamed namespace, which throw as soon as a field breaks the
 * format. BackendWire::Read joins the two steps and catches that throw, so a reader called
 * directly needs its own handler. Nothing here keeps state between calls.
 */
#include "platform/backend/BackendWire.h"

#include <limits>
#include <stdexcept>

namespace hopscape {

namespace {

using json = nlohmann::json;

// Ends the reading of an answer by throwing; the text, such as "PlayerId" missing, ends up in the
// message that InvalidAnswer builds. Being noreturn, it lets the helpers dereference an iterator
// or pointer straight after their check.
[[noreturn]] void Bad(std::string_view field, std::string_view what) {
  throw std::runtime_error("\"" + std::string(field) + "\" " + std::string(what));
}

// For nested objects the answer can't do without. Unlike OptionalOf, it treats a null as an error,
// since null is not an object.
const json& Object(const json& parent, std::string_view field) {
  const auto it = parent.find(field);
  if (it == parent.end()) Bad(field, "missing");
  if (!it->is_object()) Bad(field, "is not an object");
  return *it;
}

// Base of the typed readers. An absent field and an explicit null both give nullptr, while a
// present value of another type throws, so callers never mistake a malformed field for a missing
// one. The pointer refers into parent and lasts only as long as parent does.
const json* OptionalOf(const json& parent, std::string_view field, json::value_t type) {
  const auto it = parent.find(field);
  if (it == parent.end() || it->is_null()) return nullptr;
  // Numbers of any kind count as numbers; everything else must match exactly.
  const bool numberWanted = type == json::value_t::number_integer;
  // The parser stores 7 as unsigned and -7 as signed, two distinct types, so a plain type
  // comparison would refuse ordinary positive numbers. is_number_integer accepts both but refuses
  // a float such as 7.0.
  if (numberWanted ? !it->is_number_integer() : it->type() != type) Bad(field, "has the wrong type");
  return &*it;
}

// The required form: null counts as missing, but an empty string passes. A caller that can't work
// with an empty value must check for it, as ReadLoginResult does.
std::string String(const json& parent, std::string_view field) {
  const json* value = OptionalOf(parent, field, json::value_t::string);
  if (!value) Bad(field, "missing");
  return value->get<std::string>();
}

std::string StringOr(const json& parent, std::string_view field, std::string fallback = {}) {
  const json* value = OptionalOf(parent, field, json::value_t::string);
  return value ? value->get<std::string>() : std::move(fallback);
}

// Reads a required integer within low to high, both inclusive. The upper limit must not be
// negative, because it is cast to unsigned for the first comparison. For example,
// 9223372036854775808 is one above the signed range; converted first, it would turn negative and
// could slip under the upper limit.
std::int64_t Integer(const json& parent, std::string_view field, std::int64_t low, std::int64_t high) {
  const json* value = OptionalOf(parent, field, json::value_t::number_integer);
  if (!value) Bad(field, "missing");
  // An unsigned above the signed range stays unsigned in the parser; keep it out of get<int64>.
  if (value->is_number_unsigned() && value->get<std::uint64_t>() > static_cast<std::uint64_t>(high))
    Bad(field, "is out of range");
  const std::int64_t n = value->get<std::int64_t>();
  if (n < low || n > high) Bad(field, "is out of range");
  return n;
}

// Makes the narrowing cast lossless: 2147483647 is accepted, 2147483648 throws instead of wrapping
// to a negative value.
std::int32_t Int32(const json& parent, std::string_view field) {
  return static_cast<std::int32_t>(Integer(parent, field, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max()));
}

bool BoolOr(const json& parent, std::string_view field, bool fallback) {
  const json* value = OptionalOf(parent, field, json::value_t::boolean);
  return value ? value->get<bool>() : fallback;
}

// Checks only that the field is an array. The elements can be of any type, so each loop over the
// result tests them itself before reading fields.
const json* ArrayOf(const json& parent, std::string_view field) {
  return OptionalOf(parent, field, json::value_t::array);
}

// Absent and null give an empty map, so the caller can't tell "not sent" from "no entries". Each
// entry must be an object with a string Value; the metadata may be missing. An error names the
// entry's own key rather than the enclosing field, which points at the broken record.
std::map<std::string, UserDataRecord> DataRecords(const json& parent, std::string_view field) {
  std::map<std::string, UserDataRecord> records;
  const json* object = OptionalOf(parent, field, json::value_t::object);
  if (!object) return records;
  for (const auto& [key, entry] : object->items()) {
    if (!entry.is_object()) Bad(key, "is not a data record");
    records[key] = {String(entry, "Value"), StringOr(entry, "LastUpdated"), StringOr(entry, "Permission")};
  }
  return records;
}

// The name's key is a parameter because the two places that carry statistics differ: a profile's
// list uses "Name", the combined info's list uses "StatisticName". The value sits under "Value" in
// both.
std::vector<StatisticValue> Statistics(const json& parent, std::string_view field, std::string_view nameField) {
  std::vector<StatisticValue> list;
  if (const json* array = ArrayOf(parent, field)) {
    for (const json& entry : *array) {
      if (!entry.is_object()) Bad(field, "holds a non-object");
      list.push_back({String(entry, nameField), Int32(entry, "Value")});
    }
  }
  return list;
}

// Only PlayerId is required, because the other parts depend on which view constraints the request
// switched on. A hidden name or avatar becomes an empty string, whereas the two dates stay unset.
PlayerProfile Profile(const json& object) {
  PlayerProfile profile;
  profile.PlayerId = String(object, "PlayerId");
  profile.DisplayName = StringOr(object, "DisplayName");
  profile.AvatarUrl = StringOr(object, "AvatarUrl");
  if (const json* created = OptionalOf(object, "Created", json::value_t::string)) profile.Created = *created;
  if (const json* last = OptionalOf(object, "LastLogin", json::value_t::string)) profile.LastLogin = *last;
  if (const json* links = ArrayOf(object, "LinkedAccounts")) {
    for (const json& link : *links) {
      if (!link.is_object()) Bad("LinkedAccounts", "holds a non-object");
      // The number is kept as it came, without a check against LoginIdentityProvider, so a
      // platform this code doesn't know can't make the whole profile unreadable.
      profile.LinkedAccounts.push_back(
          {static_cast<int>(Integer(link, "Platform", 0, std::numeric_limits<int>::max())), StringOr(link, "Provider")});
    }
  }
  profile.Statistics = Statistics(object, "Statistics", "Name");
  return profile;
}

// Starts from an explicit array, because a default json value is null and an empty list would
// otherwise be sent as null instead of [].
json StringList(const std::vector<std::string>& list) {
  json array = json::array();
  for (const auto& s : list) array.push_back(s);
  return array;
}

// Shared tail of the three login bodies. With no info parameters the key is left out altogether
// rather than sent as null.
json LoginBody(json body, const std::optional<PlayerInfoRequestParameters>& info) {
  if (info) body["InfoRequestParameters"] = BackendWire::ToJson(*info);
  return body;
}

}  // namespace

// Builds the line from the parts that are set. Code 1003 with status 404 gives "AccountNotFound
// (code 1003, HTTP 404): ..." and a RetryAfterSeconds of 30 adds "; retry after 30 s". Status 0
// drops the HTTP part, since no answer came.
std::string BackendError::GenerateErrorReport() const {
  std::string report = (Name.empty() ? std::string("Error") : Name) + " (code " + std::to_string(Code);
  if (HttpStatus != 0) report += ", HTTP " + std::to_string(HttpStatus);
  report += ")";
  if (!Message.empty()) report += ": " + Message;
  if (RetryAfterSeconds > 0) report += "; retry after " + std::to_string(RetryAfterSeconds) + " s";
  return report;
}

// Keeps the HTTP status, so an unusable answer can carry 200 and still be an error. Callers must
// judge by Code, not by HttpStatus.
BackendError BackendWire::InvalidAnswer(int httpStatus, std::string_view detail) {
  return {httpStatus, BackendError::INVALID_ANSWER, "InvalidAnswer", "the backend's answer is unusable: " +
                                                                         std::string(detail)};
}

// Writes just the flags that are on; with all of them off the result is an empty object, not null.
json BackendWire::ToJson(const PlayerProfileViewConstraints& c) {
  json out = json::object();
  if (c.ShowAvatarUrl) out["ShowAvatarUrl"] = true;
  if (c.ShowCreated) out["ShowCreated"] = true;
  if (c.ShowDisplayName) out["ShowDisplayName"] = true;
  if (c.ShowLastLogin) out["ShowLastLogin"] = true;
  if (c.ShowLinkedAccounts) out["ShowLinkedAccounts"] = true;
  if (c.ShowStatistics) out["ShowStatistics"] = true;
  return out;
}

// A key list is written only together with its flag, so filling UserDataKeys without setting
// GetUserData has no effect. An empty list is left out instead of being sent as [], and likewise
// the profile constraints go along only with GetPlayerProfile.
json BackendWire::ToJson(const PlayerInfoRequestParameters& p) {
  json out = json::object();
  if (p.GetUserAccountInfo) out["GetUserAccountInfo"] = true;
  if (p.GetUserData) {
    out["GetUserData"] = true;
    if (!p.UserDataKeys.empty()) out["UserDataKeys"] = StringList(p.UserDataKeys);
  }
  if (p.GetUserReadOnlyData) {
    out["GetUserReadOnlyData"] = true;
    if (!p.UserReadOnlyDataKeys.empty()) out["UserReadOnlyDataKeys"] = StringList(p.UserReadOnlyDataKeys);
  }
  if (p.GetPlayerProfile) {
    out["GetPlayerProfile"] = true;
    if (p.ProfileConstraints) out["ProfileConstraints"] = ToJson(*p.ProfileConstraints);
  }
  if (p.GetPlayerStatistics) {
    out["GetPlayerStatistics"] = true;
    if (!p.PlayerStatisticNames.empty()) out["PlayerStatisticNames"] = StringList(p.PlayerStatisticNames);
  }
  if (p.GetUserInventory) out["GetUserInventory"] = true;
  return out;
}

// CreateAccount is written even when false, in all three login bodies, unlike the flags of the
// info parameters.
json BackendWire::ToJson(const LoginWithCustomIdRequest& r) {
  return LoginBody({{"CustomId", r.CustomId}, {"CreateAccount", r.CreateAccount}}, r.InfoRequestParameters);
}
json BackendWire::ToJson(const LoginWithDeviceRequest& r) {
  return LoginBody({{"DeviceId", r.DeviceId}, {"CreateAccount", r.CreateAccount}}, r.InfoRequestParameters);
}
json BackendWire::ToJson(const LoginWithSocialRequest& r) {
  return LoginBody({{"Provider", r.Provider}, {"SocialId", r.SocialId}, {"CreateAccount", r.CreateAccount}},
                   r.InfoRequestParameters);
}
json BackendWire::ToJson(const LinkDeviceRequest& r) {
  return {{"DeviceId", r.DeviceId}, {"DeviceName", r.DeviceName}, {"ForceLink", r.ForceLink}};
}
json BackendWire::ToJson(const LinkSocialRequest& r) {
  return {{"Provider", r.Provider}, {"SocialId", r.SocialId}, {"ForceLink", r.ForceLink}};
}
json BackendWire::ToJson(const LinkCustomIdRequest& r) { return {{"CustomId", r.CustomId}, {"ForceLink", r.ForceLink}}; }
json BackendWire::ToJson(const GetPlayerCombinedInfoRequest& r) {
  return {{"InfoRequestParameters", ToJson(r.InfoRequestParameters)}};
}
// The explicit object makes an update without entries send {} for "Data" rather than null.
json BackendWire::ToJson(const UpdateUserDataRequest& r) {
  json data = json::object();
  for (const auto& [key, value] : r.Data) data[key] = value;
  return {{"Data", data}, {"Permission", r.Permission}};
}
json BackendWire::ToJson(const UpdateDisplayNameRequest& r) { return {{"DisplayName", r.DisplayName}}; }
json BackendWire::ToJson(const GetTitleDataRequest& r) {
  json out = json::object();
  if (!r.Keys.empty()) out["Keys"] = StringList(r.Keys);
  return out;
}
// Optional parts are left out when they hold their default. A null parameter is dropped, but an
// empty object is a real argument and is sent.
json BackendWire::ToJson(const ExecuteScriptRequest& r) {
  json out = {{"FunctionName", r.FunctionName}};
  if (!r.FunctionParameter.is_null()) out["FunctionParameter"] = r.FunctionParameter;
  if (r.RecordInEventStream) out["RecordInEventStream"] = true;
  if (!r.RevisionSelection.empty()) out["RevisionSelection"] = r.RevisionSelection;
  return out;
}
json BackendWire::ToJson(const GetLeaderboardRequest& r) {
  json out = {{"StatisticName", r.StatisticName}, {"StartPosition", r.StartPosition},
              {"MaxResultsCount", r.MaxResultsCount}};
  if (r.ProfileConstraints) out["ProfileConstraints"] = ToJson(*r.ProfileConstraints);
  return out;
}
json BackendWire::ToJson(const GetLeaderboardAroundPlayerRequest& r) {
  json out = {{"StatisticName", r.StatisticName}, {"MaxResultsCount", r.MaxResultsCount}};
  if (r.ProfileConstraints) out["ProfileConstraints"] = ToJson(*r.ProfileConstraints);
  return out;
}

// Sorts an answer in a fixed order: no answer, too large, not JSON, success, refusal. The size
// test comes before the parse so that a huge body costs no parsing work. It reports failures by
// value and returns "data" without looking inside; that is left to the readers.
std::variant<json, BackendError> BackendWire::ReadEnvelope(const HttpReply& reply) {
  if (reply.Status == 0) {
    // A reply with status 0 but no cause recorded is treated as a failed connection, so Code is
    // not 0 in the error.
    const int code = reply.TransportError ? reply.TransportError : BackendError::CONNECTION_FAILED;
    return BackendError{0, code, code == BackendError::TIMED_OUT ? "TimedOut" : "ConnectionFailed",
                        reply.TransportDetail.empty() ? "no answer from the backend" : reply.TransportDetail};
  }
  if (reply.Body.size() > MAX_ANSWER_BYTES)
    return BackendError{reply.Status, BackendError::ANSWER_TOO_LARGE, "AnswerTooLarge",
                        "an answer of " + std::to_string(reply.Body.size()) + " bytes"};
  // With exceptions switched off, malformed or cut-off text gives a discarded value, which the
  // test below catches.
  json body = json::parse(reply.Body, nullptr, false);
  int retryAfter = 0;
  if (!reply.RetryAfter.empty()) {
    try {
      // Accepts a count of seconds: "120" gives 120 and "-5" is raised to 0. The header may also
      // hold a date; stoi throws on text starting with a weekday, as it does on a number too big
      // for int, and both end up as 0, meaning no hint.
      retryAfter = std::max(0, std::stoi(reply.RetryAfter));
    } catch (const std::exception&) {
      retryAfter = 0;
    }
  }
  if (body.is_discarded() || !body.is_object()) {
    if (reply.Status != 200)  // a proxy's or a crashed server's page: the status is all there is
      return BackendError{reply.Status, reply.Status, "HttpError", "HTTP " + std::to_string(reply.Status), retryAfter};
    return InvalidAnswer(reply.Status, "not a JSON object");
  }
  // Only 200 counts as success. Another status goes on to the error branch, even one from the 2xx
  // range.
  if (reply.Status == 200) {
    const auto data = body.find("data");
    if (data == body.end() || !data->is_object()) return InvalidAnswer(reply.Status, "no \"data\" object");
    return *data;
  }
  const auto error = body.find("error");
  if (error == body.end() || !error->is_object())
    return BackendError{reply.Status, reply.Status, "HttpError", "HTTP " + std::to_string(reply.Status), retryAfter};
  // Begins with values derived from the status and replaces each one only if the report has it
  // with the right type. A report with just a message under status 429 therefore yields code 429,
  // name "HttpError" and that message.
  BackendError refusal{reply.Status, reply.Status, "HttpError", {}, retryAfter};
  if (const auto code = error->find("code"); code != error->end() && code->is_number_integer())
    refusal.Code = code->get<int>();
  if (const auto name = error->find("name"); name != error->end() && name->is_string()) refusal.Name = *name;
  if (const auto message = error->find("message"); message != error->end() && message->is_string())
    refusal.Message = *message;
  return refusal;
}

// Each section is optional. The account, profile and inventory stay unset when absent, while the
// data maps and statistics simply end up empty.
PlayerCombinedInfo BackendWire::ReadCombinedInfo(const json& payload) {
  PlayerCombinedInfo info;
  if (const json* account = OptionalOf(payload, "AccountInfo", json::value_t::object))
    info.AccountInfo = UserAccountInfo{String(*account, "PlayerId"), StringOr(*account, "CustomId"),
                                       StringOr(*account, "Created")};
  info.UserData = DataRecords(payload, "UserData");
  info.UserReadOnlyData = DataRecords(payload, "UserReadOnlyData");
  if (const json* profile = OptionalOf(payload, "PlayerProfile", json::value_t::object)) info.Profile = Profile(*profile);
  info.PlayerStatistics = Statistics(payload, "PlayerStatistics", "StatisticName");
  if (const json* inventory = ArrayOf(payload, "UserInventory")) {
    // Engages the optional before the loop, so an empty array gives an empty inventory and an
    // absent field leaves it unset.
    info.UserInventory.emplace();
    for (const json& item : *inventory) {
      if (!item.is_object()) Bad("UserInventory", "holds a non-object");
      info.UserInventory->push_back(ReadItemInstance(item));
    }
  }
  return info;
}

// Here the payload is the whole point of the request, so its absence is an error; in a login
// answer it is optional.
PlayerCombinedInfo BackendWire::ReadPlayerInfoResult(const json& data) {
  return ReadCombinedInfo(Object(data, "InfoResultPayload"));
}

LoginResult BackendWire::ReadLoginResult(const json& data) {
  LoginResult result;
  result.PlayerId = String(data, "PlayerId");
  // An empty id would pass String, yet a login without a player id is of no use, so it is refused
  // here.
  if (result.PlayerId.empty()) Bad("PlayerId", "is empty");
  result.NewlyCreated = BoolOr(data, "NewlyCreated", false);
  if (const json* payload = OptionalOf(data, "InfoResultPayload", json::value_t::object))
    result.InfoResultPayload = ReadCombinedInfo(*payload);
  return result;
}

UpdateDisplayNameResult BackendWire::ReadDisplayNameResult(const json& data) { return {String(data, "DisplayName")}; }

// "Data" must be present, but it may be empty. A single value that isn't a string, null included,
// makes the whole answer unusable.
GetTitleDataResult BackendWire::ReadTitleDataResult(const json& data) {
  GetTitleDataResult result;
  for (const auto& [key, value] : Object(data, "Data").items()) {
    if (!value.is_string()) Bad(key, "is not a string");
    result.Data[key] = value.get<std::string>();
  }
  return result;
}

// A script failure is still a successful read: it comes back in Error and doesn't throw.
ExecuteScriptResult BackendWire::ReadScriptResult(const json& data) {
  ExecuteScriptResult result;
  result.FunctionName = String(data, "FunctionName");
  const auto value = data.find("FunctionResult");
  if (value != data.end()) result.FunctionResult = *value;
  if (const json* error = OptionalOf(data, "Error", json::value_t::object))
    result.Error = ScriptExecutionError{String(*error, "Error"), StringOr(*error, "Message")};
  // Without an Error the result must be an object or null, so a bare 5 throws. With an Error set,
  // whatever value came is kept unchecked. This test has to follow the reading of Error, on which
  // it depends.
  if (!result.Error && !result.FunctionResult.is_object() && !result.FunctionResult.is_null())
    Bad("FunctionResult", "is not an object");
  return result;
}

// A missing list is an error, but an empty one is a valid page. Positions start at 0 and can't be
// negative, while scores may be. One broken entry rejects the whole page.
GetLeaderboardResult BackendWire::ReadLeaderboardResult(const json& data) {
  GetLeaderboardResult result;
  const json* list = ArrayOf(data, "Leaderboard");
  if (!list) Bad("Leaderboard", "missing");
  for (const json& entry : *list) {
    if (!entry.is_object()) Bad("Leaderboard", "holds a non-object");
    PlayerLeaderboardEntry e;
    e.Position = static_cast<int>(Integer(entry, "Position", 0, std::numeric_limits<int>::max()));
    e.StatValue = Int32(entry, "StatValue");
    e.PlayerId = String(entry, "PlayerId");
    e.DisplayName = StringOr(entry, "DisplayName");
    if (const json* profile = OptionalOf(entry, "Profile", json::value_t::object)) e.Profile = Profile(*profile);
    result.Leaderboard.push_back(std::move(e));
  }
  return result;
}

// Nothing inside "data" matters for these answers, though ReadEnvelope still insists that the
// object is there.
EmptyResult BackendWire::ReadEmptyResult(const json&) { return {}; }

// Only ItemId is required. Missing text becomes an empty string, and missing dates or use counts
// stay unset, which keeps "no limit given" apart from 0 remaining uses.
ItemInstance BackendWire::ReadItemInstance(const json& record) {
  ItemInstance item;
  item.ItemId = String(record, "ItemId");
  item.ItemInstanceId = StringOr(record, "ItemInstanceId");
  item.ItemClass = StringOr(record, "ItemClass");
  item.DisplayName = StringOr(record, "DisplayName");
  item.CatalogVersion = StringOr(record, "CatalogVersion");
  item.Annotation = StringOr(record, "Annotation");
  item.BundleParent = StringOr(record, "BundleParent");
  item.UnitCurrency = StringOr(record, "UnitCurrency");
  if (const json* contents = ArrayOf(record, "BundleContents"))
    for (const json& entry : *contents) {
      if (!entry.is_string()) Bad("BundleContents", "holds a non-string");
      item.BundleContents.push_back(entry);
    }
  if (const json* data = OptionalOf(record, "CustomData", json::value_t::object))
    for (const auto& [key, value] : data->items()) {
      if (!value.is_string()) Bad(key, "is not a string");
      item.CustomData[key] = value;
    }
  if (const json* t = OptionalOf(record, "Expiration", json::value_t::string)) item.Expiration = *t;
  if (const json* t = OptionalOf(record, "PurchaseDate", json::value_t::string)) item.PurchaseDate = *t;
  // The first call tests only for presence and type, since Int32 would throw on an absent field;
  // the second checks the range.
  if (OptionalOf(record, "RemainingUses", json::value_t::number_integer)) item.RemainingUses = Int32(record, "RemainingUses");
  if (OptionalOf(record, "UsesIncrementedBy", json::value_t::number_integer))
    item.UsesIncrementedBy = Int32(record, "UsesIncrementedBy");
  // Goes through the 64-bit reader because prices are unsigned: 4294967295 fits here but would
  // fail Int32. An absent price leaves the default of 0.
  if (OptionalOf(record, "UnitPrice", json::value_t::number_integer))
    item.UnitPrice = static_cast<std::uint32_t>(Integer(record, "UnitPrice", 0, UINT32_MAX));
  return item;
}

// The counterpart of ReadItemInstance, using the same keys, so a new field has to be added to
// both. Text, lists and the price are written even when empty or 0; the optional fields appear
// only when set, and so read back as unset.
json BackendWire::ToJson(const ItemInstance& item) {
  json out = {{"ItemId", item.ItemId}, {"ItemInstanceId", item.ItemInstanceId}, {"ItemClass", item.ItemClass},
              {"DisplayName", item.DisplayName}, {"CatalogVersion", item.CatalogVersion},
              {"Annotation", item.Annotation}, {"BundleContents", item.BundleContents},
              {"BundleParent", item.BundleParent}, {"CustomData", item.CustomData},
              {"UnitCurrency", item.UnitCurrency}, {"UnitPrice", item.UnitPrice}};
  if (item.Expiration) out["Expiration"] = *item.Expiration;
  if (item.PurchaseDate) out["PurchaseDate"] = *item.PurchaseDate;
  if (item.RemainingUses) out["RemainingUses"] = *item.RemainingUses;
  if (item.UsesIncrementedBy) out["UsesIncrementedBy"] = *item.UsesIncrementedBy;
  return out;
}

}  // namespace hopscape
