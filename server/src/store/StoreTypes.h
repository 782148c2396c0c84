#pragma once
// Records the storage engines read and write. Plain values: no engine type leaks into them, so an
// engine on another database fills the same records.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hopscape::server {

/// The kinds of identity an account can be reached by. Each account has exactly one custom id
/// and at most one identity of every other kind.
enum class IdentityKind { CustomId, Device, Google, Social };

/// One identity: its kind and the id the client proves it by. For `Social`, `Provider` names the
/// platform ("GameCenter", ...); it is empty for the other kinds.
struct Identity {
  IdentityKind Kind = IdentityKind::CustomId;
  std::string Provider;
  std::string ExternalId;
};

/// An identity linked to an account, as the profile lists it.
struct LinkedIdentity {
  IdentityKind Kind = IdentityKind::CustomId;
  std::string Provider;
  std::string ExternalId;
};

struct Account {
  std::string PlayerId;               ///< the backend's own id, 16 hexadecimal digits
  std::string CustomId;               ///< the custom id the account was made with (or adopted)
  std::int64_t CreatedMs = 0;         ///< Unix time, milliseconds
  std::int64_t LastLoginMs = 0;       ///< Unix time, milliseconds; the login before this one
  std::optional<std::string> DisplayName;
  std::vector<LinkedIdentity> Links;  ///< every identity but the custom id
};

/// The outcome of a login by identity.
struct LoginOutcome {
  Account Player;
  bool Created = false;  ///< this login made the account
};

/// The outcome of linking an identity to an account.
enum class LinkOutcome {
  Linked,         ///< now linked (it was free, already ours, or moved by force)
  ClaimedByOther  ///< another account holds it and force was not asked
};

/// The server-written progress of a player: read-only data and the best scores.
struct Progress {
  std::int32_t Level = 1;
  std::int32_t Xp = 0;
  std::int32_t HighScoreMs = 0;  ///< best score the server ever recorded
  std::string EquippedSkin;      ///< item id of the worn player skin; empty: the classic one
};

struct UserDataEntry {
  std::string Value;
  bool Public = false;
  std::int64_t UpdatedMs = 0;
};

/// A round as "StartRound" recorded it.
struct RoundRecord {
  std::string RoundId;
  std::string PlayerId;
  std::int64_t StartedMs = 0;
  bool Ended = false;
  std::string EndRequestKey;  ///< what the accepted end carried (score and challenges), to tell a retry from a replay
  std::string EndAnswer;      ///< the JSON answer given to the accepted end
};

/// One board's period: the season board has one period per season name, the daily board one per
/// UTC day.
struct BoardKey {
  std::string Statistic;  ///< "Daily" or the season name
  std::int64_t Period = 0;  ///< UTC day number for "Daily"; 0 for a season
};

/// A score posted to a board. The best score per player and period stands; ties are broken by
/// who reached the score first.
struct BoardScore {
  BoardKey Board;
  std::string PlayerId;
  std::int32_t ScoreMs = 0;
  std::int64_t ReachedUs = 0;  ///< Unix time in microseconds at which the score was reached
};

/// One row of a leaderboard answer, with the data the API may add to the entry.
struct BoardEntry {
  std::int64_t Position = 0;  ///< exact 0-based rank
  std::string PlayerId;
  std::int32_t ScoreMs = 0;
  std::int64_t ReachedUs = 0;
  std::optional<std::string> DisplayName;
};

/// One analytics record as the intake keeps it.
struct AnalyticsRecord {
  std::string EventId;   ///< the client's id, or one derived from the record's content
  std::string PlayerId;  ///< empty when the batch came without a session
  std::string Type;      ///< "track", "profile", "alias"
  std::string Name;      ///< event name for "track"
  std::int64_t ClientTimeMs = 0;
  std::string Body;      ///< the record as JSON text
};

}  // namespace hopscape::server
