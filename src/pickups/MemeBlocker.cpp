/*
 * Sets a collider each frame from two conditions: it blocks while the streak size is 0 and no
 * known trigger has its meme running. The triggers are gathered once, at Start.
 */
#include "pickups/MemeBlocker.h"

#include "pickups/MemeTrigger.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collider2D.h"
#include "round/StreakManager.h"

namespace hopscape {

void MemeBlocker::Awake() {
  _collider = GetComponent<Collider2D>();
  if (!_collider) Log::Warning("MemeBlocker " + Name() + ": no collider to block the way with");
}

void MemeBlocker::Start() {
  for (MemeTrigger* trigger : Object::FindObjectsOfType<MemeTrigger>()) _triggers.emplace_back(trigger);
}

void MemeBlocker::Update() {
  Collider2D* collider = _collider.Get();
  if (collider == nullptr) return;
  const StreakManager* streaks = StreakManager::Instance();
  // Without a streak manager the way counts as blocked, though a running meme still opens it.
  bool block = streaks == nullptr || streaks->CurrentStreakSize() == 0;
  for (const Ref<MemeTrigger>& trigger : _triggers)
    if (const MemeTrigger* t = trigger.Get(); t != nullptr && t->MemeTriggered) block = false;
  if (collider->Enabled() != block) collider->SetEnabled(block);
}

}  // namespace hopscape
