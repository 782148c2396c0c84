#pragma once
// BisonAttacker: the bison's trampling trigger. Every creep that runs into it takes a blow no
// creep survives (a hat still takes its share first).

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/TriggerListener.h"

namespace hopscape {

class Bison;

class BisonAttacker final : public Component, public ITriggerListener {
 public:
  /// Hit points of one trample.
  static constexpr int TRAMPLE_DAMAGE = 1000;

  /// The bison it tramples for (named as the blow's instigator).
  Ref<hopscape::Bison> Bison;

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace hopscape
