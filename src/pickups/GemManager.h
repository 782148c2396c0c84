#pragma once
// GemManager: the stage's gem keeper. It hands gems out from its pool (to the streak manager and
// the gem points), counts the gems collected, tells the HUD through GemEvent, brings the mystery
// box every GemCountForReward gems, and applies the box's rewards to the goat.

#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/render/Sprite.h"
#include "round/GemDrops.h"

namespace hopscape {

class AnimatorController;
class FeedbackPlayer;
class Gem;
class MysteryBox;
class ObjectPool;
class Transform;
struct GameFlowEvent;
struct GemReward;

class GemManager final : public GemDrops {
 public:
  /// Where the gem skin's frames are looked for: this folder + the equipped resource name.
  static constexpr std::string_view GEM_SKIN_FOLDER = "Sprites/GemSkins/";

  /// The stage's gem keeper, or null.
  static GemManager* Instance();

  /// The gems handed out.
  Ref<ObjectPool> GemPool;
  /// Shown at every GemCountForReward-th gem.
  Ref<hopscape::MysteryBox> MysteryBox;
  /// Gems per reward.
  int GemCountForReward = 5;
  /// Played on every gem collected; none plays nothing.
  Ref<FeedbackPlayer> CollectFeedbacks;

  StreakGem* SpawnGem(Transform& location) override;
  /// The same, as the gem itself (null when the pool gave none).
  Gem* SpawnPickup(Transform& location);
  void AddOne() override;
  int TotalGemCount() const override { return _totalGemCount; }
  /// Gems towards the next reward, 0 to GemCountForReward - 1 between gems.
  int RewardGemCount() const { return _rewardGemCount; }
  /// Puts the reward's accessory on the goat, announces it, plays its sound and asks for its
  /// power-up.
  void ApplyReward(const GemReward& reward);
  /// Both counts to 0, and the box goes.
  void Reset();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGameFlow(const GameFlowEvent& event);
  void LoadGemSkin();
  void PutOnAccessory(const GemReward& reward);

  int _totalGemCount = 0;
  int _rewardGemCount = 0;
  Subscription _gameFlow;
  /// The equipped gem skin's frames; empty for the gems' own look.
  std::vector<SpriteHandle> _gemSkinFrames;
  /// Built from the first gem's controller and _gemSkinFrames.
  std::shared_ptr<const AnimatorController> _gemAnimOverride;
};

}  // namespace hopscape
