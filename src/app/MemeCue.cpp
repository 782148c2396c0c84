/*
 * Starts the first meme trigger found once game time reaches the cue.
 */
#include "app/MemeCue.h"

#include <vector>

#include "pickups/MemeTrigger.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

namespace hopscape {

void MemeCue::Check(double gameTime) {
  if (!_at || gameTime < *_at - 1e-9) return;
  // Cleared before the search, so a missing trigger is warned about once.
  _at.reset();
  const std::vector<MemeTrigger*> triggers = Object::FindObjectsOfType<MemeTrigger>();
  if (triggers.empty()) {
    Log::Warning("--meme-at: the scene has no meme trigger; no meme");
    return;
  }
  triggers.front()->StartMeme();
}

}  // namespace hopscape
