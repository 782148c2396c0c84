/*
 * Shows an announcement by hurrying the active ones, taking a text object from the pool, filling
 * it in and activating it, then playing a chime. The announcer's own children serve as the list of
 * texts in flight, so no separate list is kept. A missing template, pool or label is logged and
 * costs only the text, as the chime is still played.
 */
#include "round/Announcer.h"

#include <algorithm>
#include <string>

#include "core/HyperPool.h"
#include "core/SceneSingleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/AnnouncerText.h"

namespace hopscape {

Announcer* Announcer::Instance() { return SceneSingleton<Announcer>::Instance(); }

void Announcer::Awake() {
  SceneSingleton<Announcer>::Claim(*this, "Announcer");
  if (!RectTransform::Of(GetGameObject()))
    Log::Warning("Announcer on " + GetGameObject().Name() +
                 " has no RectTransform; its texts are placed by local position instead");
}

void Announcer::OnDestroy() {
  SceneSingleton<Announcer>::Release(*this);
}

void Announcer::Announce(std::string_view text, float intensity, int chimeIndex) {
  Announce(text, Color::White(), intensity, chimeIndex);
}

void Announcer::Announce(std::string_view text, const Color& color, float intensity, int chimeIndex) {
  if (text.empty()) return;
  // Must run before ShowText, or the new text, by then an active child, would be sped up too.
  FastTrackExistingAnnouncements();
  ShowText(text, color, intensity);
  PlayChime(chimeIndex);
}

void Announcer::FastTrackExistingAnnouncements() {
  Transform& self = GetTransform();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    GameObject& child = self.GetChild(i)->GetGameObject();
    if (!child.ActiveSelf()) continue;
    if (auto* announcement = child.GetComponent<AnnouncerText>()) announcement->FastTrack();
  }
}

void Announcer::ShowText(std::string_view text, const Color& color, float intensity) {
  if (!TextResource) {
    Log::Error("Announcer has no TextResource; \"" + std::string(text) + "\" is not shown");
    return;
  }
  HyperPool* pools = HyperPool::Instance();
  if (!pools) {
    Log::Error("Announcer found no HyperPool; \"" + std::string(text) + "\" is not shown");
    return;
  }
  GameObject* object = pools->Get(TextResource);
  if (!object) return;  // the pool said why
  auto* announcement = object->GetComponent<AnnouncerText>();
  hopscape::Text* label = announcement ? announcement->Text.Get() : nullptr;
  if (!label) {
    Log::Error("Announcer: the template " + TextResource->Path() + " makes no AnnouncerText with a Text; \"" +
               std::string(text) + "\" is not shown");
    // The object already left the pool, so this failure path has to hand it back.
    pools->GiveBack(*object);
    return;
  }
  Transform& transform = object->GetTransform();
  // Parented without keeping the world position, then set to the origin, so wherever a reused
  // object was last does not matter.
  transform.SetParent(&GetTransform(), /*worldPositionStays=*/false);
  if (RectTransform* rect = RectTransform::Of(transform.GetGameObject()))
    rect->SetAnchoredPosition({0, 0});
  else
    transform.SetLocalPosition({});
  announcement->Intensity = intensity;
  announcement->Color = color;
  label->SetText(std::string(text));
  // Activation comes last, so whatever it starts finds parent, position, intensity, color and text
  // in place.
  object->SetActive(true);
}

void Announcer::PlayChime(int chimeIndex) {
  // The empty check also protects the clamp below, whose upper bound would otherwise be -1, under
  // its lower bound of 0.
  if (chimeIndex == -1 || Chimes.empty()) return;
  const int last = static_cast<int>(Chimes.size()) - 1;
  // With three chimes, index 5 plays chime 2 and index -3 plays chime 0. A slot whose source is
  // gone stays silent.
  if (AudioSource* chime = Chimes[static_cast<std::size_t>(std::clamp(chimeIndex, 0, last))].Get()) chime->Play();
}

}  // namespace hopscape
