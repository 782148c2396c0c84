/*
 * Makes the gem keeper reachable through Instance by claiming the scene singleton in Awake and
 * releasing it in OnDestroy; a subclass overriding either hook must call the base version.
 */
#include "round/GemDrops.h"

#include "core/SceneSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

namespace hopscape {

GemDrops* GemDrops::Instance() { return SceneSingleton<GemDrops>::Instance(); }

void GemDrops::Awake() {
  SceneSingleton<GemDrops>::Claim(*this, "GemDrops");
}

void GemDrops::OnDestroy() {
  SceneSingleton<GemDrops>::Release(*this);
}

}  // namespace hopscape
