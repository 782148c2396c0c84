/*
 * Switches the box's game object on for a prize and off after the goat's touch, with the collider
 * as the lock between the two. Appear activates the object, whose OnEnable starts the looping
 * motion, then flashes the renderers in; the end of a flash enables the collider and so makes
 * Openable true. OnTriggerEnter2D turns the goat's position into a quadrant, hands that reward to
 * GemManager and calls Disappear. Deactivating the object runs OnDisable, which puts the transform
 * back at rest for the next time.
 */
#include "pickups/MysteryBox.h"

#include "cosmetics/Flasher.h"
#include "pickups/GemManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/Character.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace hopscape {

void MysteryBox::Awake() {
  _collider = GetComponent<Collider2D>();
  if (Collider2D* collider = _collider.Get()) collider->SetEnabled(false);
  TrackRenderers();
  // Points at the box's own fields, so later changes to a reward count. All four quadrants need an
  // entry, because the lookup on touch uses at(), which throws on a missing key.
  _rewards = {{Quadrant::TopLeft, &TopLeftReward},
              {Quadrant::TopRight, &TopRightReward},
              {Quadrant::BottomLeft, &BottomLeftReward},
              {Quadrant::BottomRight, &BottomRightReward}};
  // The rest pose is read before OnEnable starts any motion; read later, it could be a pose from
  // mid-swing.
  _restScale = GetTransform().LocalScale();
  _restEuler = GetTransform().LocalEulerAngles();
}

void MysteryBox::TrackRenderers() {
  // Renderers may be handed over after the box woke up (built in code rather than loaded).
  if (MaterialTrackers.size() == Renderers.size()) return;
  MaterialTrackers.clear();
  // Empty references are left out, so an index into the trackers need not match one into
  // Renderers.
  for (const Ref<SpriteRenderer>& renderer : Renderers)
    if (SpriteRenderer* r = renderer.Get()) MaterialTrackers.emplace_back(*r);
}

void MysteryBox::OnEnable() { StartMotion(); }

void MysteryBox::OnDisable() {
  // The loops never end by themselves; left running, they would overwrite the rest pose set below.
  Tweens::KillTweensOf(GetTransform());
  GetTransform().SetLocalScale(_restScale);
  GetTransform().SetLocalEulerAngles(_restEuler);
}

void MysteryBox::StartMotion() {
  Transform& transform = GetTransform();
  // Starting at one extreme makes the swing even: with a rest angle of 0 and Rotation z = 10 it
  // runs from 10 to -10 and back. From the rest angle it would swing to one side only.
  transform.SetLocalEulerAngles(_restEuler + Rotation);
  Tweens::RotateLocal(transform, _restEuler - Rotation, RotationDuration)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetTimeBase(TimeBase::Real);
  Tweens::Scale(transform, _restScale * Scale, ScaleDuration)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetTimeBase(TimeBase::Real);
}

bool MysteryBox::Openable() const {
  const Collider2D* collider = _collider.Get();
  return GetGameObject().ActiveInHierarchy() && collider != nullptr && collider->Enabled();
}

void MysteryBox::Appear() {
  GameObject& object = GetGameObject();
  if (object.ActiveSelf()) return;
  object.SetActive(true);
  TrackRenderers();
  if (AudioSource* sound = AppearSound.Get()) sound->Play();
  const Ref<MysteryBox> self(this);
  for (std::size_t i = 0; i < MaterialTrackers.size(); ++i) {
    SpriteRenderer* renderer = MaterialTrackers[i].Renderer();
    if (renderer == nullptr) continue;
    // The box may be destroyed or hidden before the flash ends, so the callback holds a checked
    // reference. The first flash to finish unlocks the box, and each one restores its own
    // renderer's material. Nothing else enables the collider, so a box without a renderer stays
    // locked.
    Flasher::FlashIn(*renderer, FadeInDuration, [self, i] {
      MysteryBox* box = self.Get();
      if (box == nullptr || !box->GetGameObject().ActiveSelf()) return;
      if (Collider2D* collider = box->_collider.Get()) collider->SetEnabled(true);
      box->MaterialTrackers[i].UseOriginalMaterial();
    });
  }
}

void MysteryBox::Disappear() {
  GameObject& object = GetGameObject();
  if (!object.ActiveSelf()) return;
  // Locked before it is hidden, so the next Appear starts with a box that cannot be opened until
  // its dissolve ends.
  if (Collider2D* collider = _collider.Get()) collider->SetEnabled(false);
  std::vector<SpriteRenderer*> shown;
  for (const MaterialTracker& tracker : MaterialTrackers)
    if (SpriteRenderer* renderer = tracker.Renderer()) shown.push_back(renderer);
  Flasher::FlashOut(shown, 0);
  object.SetActive(false);
}

Quadrant MysteryBox::GetQuadrant(Vector2 point) {
  const bool right = point.x >= 0;
  if (point.y >= 0) return right ? Quadrant::TopRight : Quadrant::TopLeft;
  return right ? Quadrant::BottomRight : Quadrant::BottomLeft;
}

void MysteryBox::OnTriggerEnter2D(Collider2D& other) {
  if (!Openable()) return;
  const Character* character = other.GetGameObject().GetComponentInParent<Character>();
  if (character == nullptr || character->Type() != CharacterType::Player) return;
  const Transform& box = GetTransform();
  // Undoing the box's rotation keeps the quadrants fixed to the swinging box. With the box turned
  // by 10 degrees and the goat straight above at (0, 1), the offset becomes about (0.17, 0.98),
  // which is TopRight.
  const Vector3 offset = box.Rotation().Inverse() * (character->GetTransform().Position() - box.Position());
  const GemReward* reward = _rewards.at(GetQuadrant({offset.x, offset.y}));
  // Without a GemManager no reward is given, but the box still vanishes.
  if (GemManager* gems = GemManager::Instance()) gems->ApplyReward(*reward);
  Disappear();
}

}  // namespace hopscape
