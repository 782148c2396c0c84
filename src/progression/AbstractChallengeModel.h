#pragma once
// AbstractChallengeModel: the tracker of one daily challenge. While it tracks it listens to
// gameplay events, makes one step whenever its model's condition is met, stores the progress
// after every step and announces progress and completion. Its service starts it while the stage
// scene is active and it stops for good once complete.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Events.h"
#include "core/Svc.h"
#include "platform/engine/Subscription.h"
#include "progression/DailyChallengeDefinition.h"

namespace hopscape {

class AbstractChallengeModel {
 public:
  virtual ~AbstractChallengeModel() = default;
  AbstractChallengeModel() = default;
  AbstractChallengeModel(const AbstractChallengeModel&) = delete;
  AbstractChallengeModel& operator=(const AbstractChallengeModel&) = delete;

  /// Steps made today.
  std::int32_t Progress = 0;
  /// The definition being tracked.
  DailyChallengeDefinition Definition;

  /// The class's name as the title data spells it ("KillXEnemiesOfType").
  virtual std::string_view ModelName() const = 0;

  /// Keeps `definition` and loads its stored progress. Returns this tracker.
  AbstractChallengeModel& Initialize(DailyChallengeDefinition definition);
  /// Progress = "DailyChallenges_Progress_" + difficulty (0 when absent or not a count).
  void LoadProgress();
  void SaveProgress();
  /// One step (nothing when the unique-cosmetic rule refuses it).
  void IncrementProgress();
  /// Announces completion once, when the progress reached the requirement, and stops tracking.
  void CheckProgress();
  /// Progress at or above the requirement.
  bool IsCompleted() const { return Progress >= Definition.Requirement; }
  /// Whether the step may count: always without UniqueCosmetic, else once per equipped item of
  /// that kind (the item is recorded as counted).
  bool CurrentCosmeticIsUnique();

  /// Starts tracking unless complete.
  void StartTrackingPublic();
  void StopTrackingPublic() { StopTracking(); }
  bool IsTracking() const { return _isTracking; }

  /// Settings keys of a difficulty's progress and of the items its unique-cosmetic rule counted.
  static std::string ProgressKey(int difficulty);
  static std::string CosmeticsKey(int difficulty);

  /// The model's parameters: a number reads its decimal text; 0 or no text when absent or
  /// unparseable.
  std::int32_t Variant1AsInt() const { return VariantAsInt(Definition.Variant1); }
  std::int32_t Variant2AsInt() const { return VariantAsInt(Definition.Variant2); }
  std::optional<std::string> Variant1AsString() const { return VariantAsString(Definition.Variant1); }
  std::optional<std::string> Variant2AsString() const { return VariantAsString(Definition.Variant2); }
  /// The creep type (as its number) that `variant` names ("Pea", "Hotdog", "Potato", "None" or a
  /// number); -1 (None) when absent or naming none.
  static std::int32_t ParseEnemyType(const std::optional<nlohmann::json>& variant);
  static std::int32_t VariantAsInt(const std::optional<nlohmann::json>& variant);
  static std::optional<std::string> VariantAsString(const std::optional<nlohmann::json>& variant);

 protected:
  /// The base step of every model's start: marks tracking (warning when it already was).
  virtual void StartTracking();
  /// Ends every subscription.
  virtual void StopTracking();
  /// Subscribes `Method` of `self` to T for as long as tracking lasts.
  template <TinloomEvent T, auto Method, class C>
  void Listen(C* self) {
    _receipts.push_back(Svc::Get<Events>().Subscribe<T>(Listener<T>::template Of<Method>(self)));
  }
  void Fail();
  /// Logs "Challenge <model>: <text>".
  void Log(std::string_view text) const;

 private:
  bool _completed = false;
  bool _isTracking = false;
  std::vector<Subscription> _receipts;
  std::string _progressKey;
};

/// A model that makes one step per event of type T, whatever it holds.
template <TinloomEvent T>
class AbstractEventCountChallengeModel : public AbstractChallengeModel {
 protected:
  void StartTracking() override {
    AbstractChallengeModel::StartTracking();
    Listen<T, &AbstractEventCountChallengeModel::OnEvent>(this);
  }
  void OnEvent(const T&) { IncrementProgress(); }
};

}  // namespace hopscape
