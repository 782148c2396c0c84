/*
 * Keeps the enabled renderers in an unordered list where each one stores its own index, so joining
 * and leaving need no search. A draw pass copies the sort values of those that have a sprite into
 * a reused buffer, sorts that, and writes the pointers out back to front. The list holds plain
 * pointers, so a renderer must be removed before it is destroyed.
 */
#include "platform/render/SpriteRendererSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace hopscape {

SpriteRendererSystem::SpriteRendererSystem(World&) {}

Material& SpriteRendererSystem::DefaultMaterial() {
  if (Material* m = _default.Get()) return *m;
  Material& made = Material::Create(std::string(DEFAULT_MATERIAL_NAME));
  made.SetColor("_Color", Color::White());
  _default = &made;
  return made;
}

void SpriteRendererSystem::Add(SpriteRenderer& renderer) {
  if (renderer._slot >= 0) return;
  renderer._slot = static_cast<int>(_live.size());
  _live.push_back(&renderer);
}

void SpriteRendererSystem::Remove(SpriteRenderer& renderer) {
  if (renderer._slot < 0) return;
  const auto slot = static_cast<std::size_t>(renderer._slot);
  // Swap-remove: the list has no order of its own, DrawOrder sorts it.
  _live[slot] = _live.back();
  // Removing B from [A, B, C] moves C to slot 1. When the last entry is removed this writes its
  // own slot back, so the reset to -1 has to come afterwards.
  _live[slot]->_slot = static_cast<int>(slot);
  _live.pop_back();
  renderer._slot = -1;
}

void SpriteRendererSystem::DrawOrder(std::vector<SpriteRenderer*>& out) {
  out.clear();
  _scratch.clear();
  for (SpriteRenderer* r : _live) {
    if (!r->_sprite) continue;
    const std::string& band = r->_sortingLayer;
    if (_layers.IndexOf(band) < 0 && !_warnedLayers.contains(band)) {
      _warnedLayers.insert(band);
      Log::Warning("Sorting layer '" + band + "' of " + r->Name() + " is not a known layer; it draws as Default");
    }
    _scratch.push_back(
        {_layers.DrawIndexOf(band), r->_sortingOrder, r->GetTransform().Position().z, r->_creationNumber, r});
  }
  std::sort(_scratch.begin(), _scratch.end(), [](const SortKey& a, const SortKey& b) {
    if (a.Layer != b.Layer) return a.Layer < b.Layer;
    if (a.Order != b.Order) return a.Order < b.Order;
    // Larger z sorts first: z 5 is drawn before z 2. Creation then settles ties, because std::sort
    // does not keep equal elements in order.
    if (a.Depth != b.Depth) return a.Depth > b.Depth;
    return a.Creation < b.Creation;
  });
  out.reserve(_scratch.size());
  for (const SortKey& k : _scratch) out.push_back(k.Renderer);
}

std::vector<SpriteRenderer*> SpriteRendererSystem::DrawOrder() {
  std::vector<SpriteRenderer*> out;
  DrawOrder(out);
  return out;
}

}  // namespace hopscape
