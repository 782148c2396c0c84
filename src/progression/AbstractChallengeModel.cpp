/*
 * Counts the steps of one daily challenge and keeps the count in the settings store under a key
 * per difficulty. Initialize must come first, since it sets the key and the requirement that the
 * other methods read. A subclass subscribes in StartTracking and calls IncrementProgress from its
 * handlers; that asks the unique-cosmetic rule, stores the new count, checks for completion and
 * then publishes the step. The parsers at the end turn loosely typed title-data parameters into
 * text or numbers.
 */
#include "progression/AbstractChallengeModel.h"

#include <charconv>

#include "backend/AnalyticsEvent.h"
#include "core/EnemyType.h"
#include "cosmetics/Cosmetics.h"
#include "platform/engine/Log.h"
#include "platform/engine/SettingsStore.h"
#include "progression/ChallengeEvents.h"
#include "progression/DailyChallenges.h"

namespace hopscape {

namespace {
// Subscriptions a model makes at most; reserved so starting never grows the list mid-event.
constexpr std::size_t MaxReceipts = 4;
}  // namespace

std::string AbstractChallengeModel::ProgressKey(int difficulty) {
  return "DailyChallenges_Progress_" + std::to_string(difficulty);
}

std::string AbstractChallengeModel::CosmeticsKey(int difficulty) { return ProgressKey(difficulty) + "_Cosmetics"; }

AbstractChallengeModel& AbstractChallengeModel::Initialize(DailyChallengeDefinition definition) {
  Definition = std::move(definition);
  // Built from the member, because the parameter has been moved from by now. LoadProgress needs
  // both this key and the requirement, so it runs last.
  _progressKey = ProgressKey(Definition.Difficulty);
  _receipts.reserve(MaxReceipts);
  LoadProgress();
  return *this;
}

void AbstractChallengeModel::LoadProgress() {
  const ISettingsStore& store = Settings::Store();
  Progress = store.GetInt(_progressKey, 0);
  // HasKey goes first so that the result of Find is dereferenced only for a key that exists.
  if (store.HasKey(_progressKey) && !std::holds_alternative<std::int32_t>(*store.Find(_progressKey)))
    Log("the stored progress under " + _progressKey + " is not a count; starting from 0");
  if (Progress < 0) {
    Log("the stored progress under " + _progressKey + " is negative; starting from 0");
    Progress = 0;
  }
  if (Progress >= Definition.Requirement)
    Log("already completed. Will not track");
  else
    Log("Current progress: " + std::to_string(Progress));
}

void AbstractChallengeModel::SaveProgress() { Settings::Store().SetInt(_progressKey, Progress); }

void AbstractChallengeModel::IncrementProgress() {
  if (!CurrentCosmeticIsUnique()) return;
  ++Progress;
  SaveProgress();
  Log("Progress++ (" + std::to_string(Progress) + " / " + std::to_string(Definition.Requirement) + ")");
  // The count is already stored when listeners run. With a requirement of 3, the third step stores
  // 3, publishes completion and only then publishes progress.
  CheckProgress();
  Svc::Get<Events>().Dispatch(DailyChallengeProgressEvent{.Challenge = this});
}

void AbstractChallengeModel::CheckProgress() {
  if (_completed) return;
  // Set before the event goes out, so a nested or later call returns at the top and completion is
  // not announced twice.
  _completed = Progress >= Definition.Requirement;
  if (!_completed) return;
  Log("Complete");
  Svc::Get<Events>().Dispatch(DailyChallengeCompletedEvent{.Challenge = this});
  StopTracking();
  AnalyticsEvent("Game_ChallengeCompleted")
      .AddString("challenge_id", Definition.Id)
      .AddInt("xp_reward", Svc::Get<DailyChallenges>().Rewards().GetReward(*this))
      .Send();
}

// Under the rule, a true answer also records the item, so a second call with the same item
// equipped returns false. Call it once per step.
bool AbstractChallengeModel::CurrentCosmeticIsUnique() {
  if (!Definition.UniqueCosmetic) return true;
  const std::string key = CosmeticsKey(Definition.Difficulty);
  // The bars delimit whole ids: with "|hat2|" stored, a search for "|hat|" finds nothing, so the
  // item "hat" still counts.
  const std::string token = "|" + Cosmetics::GetEquippedItemId(*Definition.UniqueCosmetic) + "|";
  std::string counted = Settings::Store().GetString(key);
  if (counted.find(token) != std::string::npos) return false;
  counted += token;
  Settings::Store().SetString(key, counted);
  return true;
}

void AbstractChallengeModel::StartTrackingPublic() {
  // Tests the count and not _completed, which starts out false in a new tracker even when the
  // stored progress already meets the requirement.
  if (Progress < Definition.Requirement) StartTracking();
}

void AbstractChallengeModel::StartTracking() {
  if (_isTracking) Log("Tried to track when already tracking!");
  _isTracking = true;
}

void AbstractChallengeModel::StopTracking() {
  _receipts.clear();
  _isTracking = false;
}

void AbstractChallengeModel::Fail() {
  Log("Failed");
  StopTracking();
}

void AbstractChallengeModel::Log(std::string_view text) const {
  // Qualified because a plain Log here would name this member function.
  hopscape::Log::Info("Challenge " + std::string(ModelName()) + ": " + std::string(text));
}

std::optional<std::string> AbstractChallengeModel::VariantAsString(const std::optional<nlohmann::json>& variant) {
  if (!variant) return std::nullopt;
  if (variant->is_string()) return variant->get<std::string>();
  // Strings are returned above without the quotes that dump() would add; the number 20 becomes
  // "20".
  return variant->dump();
}

std::int32_t AbstractChallengeModel::VariantAsInt(const std::optional<nlohmann::json>& variant) {
  const auto text = VariantAsString(variant);
  if (!text) return 0;
  std::int32_t value = 0;
  const char* end = text->data() + text->size();
  const auto [at, error] = std::from_chars(text->data(), end, value);
  // The whole text must be consumed: "20" gives 20, while "20s", "20.0" and a value beyond 32 bits
  // give 0.
  return error == std::errc() && at == end ? value : 0;
}

std::int32_t AbstractChallengeModel::ParseEnemyType(const std::optional<nlohmann::json>& variant) {
  const auto text = VariantAsString(variant);
  if (!text) return -1;
  for (const EnemyType type : {EnemyType::Pea, EnemyType::Hotdog, EnemyType::Potato, EnemyType::None})
    if (*text == EnemyTypeName(type)) return static_cast<std::int32_t>(type);
  std::int32_t value = 0;
  const char* end = text->data() + text->size();
  const auto [at, error] = std::from_chars(text->data(), end, value);
  // A number is passed on without a check against the types listed above, so "7" gives 7.
  return error == std::errc() && at == end ? value : -1;
}

}  // namespace hopscape
