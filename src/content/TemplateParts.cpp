/*
 * Each helper creates a named child under the given parent, adds one component to it and sets that
 * up from the arguments. The returned reference lets a template builder store the component or
 * adjust it further.
 */
#include "content/TemplateParts.h"

#include "cosmetics/AccessorySlot.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"

namespace hopscape::content {

AudioSource& AddSound(GameObject& parent, const std::string& name, std::string_view soundPath) {
  auto& object = GameObject::Create(name, &parent.GetTransform());
  auto& source = object.AddComponent<AudioSource>();
  // The clip is moved into the source only if it loaded; otherwise the source is still returned,
  // so callers always get a component to point at.
  if (std::optional<AudioClip> clip = AudioClips::Load(soundPath)) source.SetClip(std::move(*clip));
  const std::vector<AudioMixerGroup*> effects = AudioMixer::Main().FindMatchingGroups("Effects");
  // The first match is taken; with no match the source keeps its default output.
  if (!effects.empty()) source.SetOutputAudioMixerGroup(effects.front());
  return source;
}

BoxCollider2D& AddHitBox(GameObject& parent, const std::string& name, int layer, const BoxTuning& box) {
  auto& object = GameObject::Create(name, &parent.GetTransform());
  object.SetLayer(layer);
  return object.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Offset = box.Offset, .Size = box.Size, .IsTrigger = true});
}

AccessorySlot& AddSlot(GameObject& parent, const std::string& name, AccessorySlotType type, Vector2 localPosition) {
  auto& object = GameObject::Create(name, &parent.GetTransform());
  // The slot's object takes over the parent's layer.
  object.SetLayer(parent.Layer());
  object.GetTransform().SetLocalPosition({localPosition.x, localPosition.y, 0});
  auto& slot = object.AddComponent<AccessorySlot>();
  slot.Type = type;
  return slot;
}

}  // namespace hopscape::content
