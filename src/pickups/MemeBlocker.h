#pragma once
// MemeBlocker: the lid over the way up to the meme triggers. Its collider stands while the goat is
// on no stomp streak and no meme runs, so only a chain of stomps gets the goat through.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class Collider2D;
class MemeTrigger;

class MemeBlocker final : public Component, public IUpdate {
 public:
  void Update() override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  Ref<Collider2D> _collider;
  std::vector<Ref<MemeTrigger>> _triggers;  // every trigger of the stage, found on start
};

}  // namespace hopscape
