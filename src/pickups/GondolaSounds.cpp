/*
 * Plays one sound for each matching gondola event while enabled; disabling drops both
 * subscriptions, so no event reaches it after that.
 */
#include "pickups/GondolaSounds.h"

#include "core/Events.h"
#include "core/GondolaEvents.h"
#include "platform/audio/AudioSource.h"

namespace hopscape {

void GondolaSounds::OnEnable() {
  Events& events = Svc::Get<Events>();
  _topSurface = events.Subscribe(Listener<GondolaTopSurfaceEvent>::Of<&GondolaSounds::OnTopSurface>(this));
  _touch = events.Subscribe(Listener<GondolaTouchEvent>::Of<&GondolaSounds::OnTouch>(this));
}

void GondolaSounds::OnDisable() {
  _topSurface.Reset();
  _touch.Reset();
}

void GondolaSounds::OnTopSurface(const GondolaTopSurfaceEvent& e) {
  // The same event also reports the goat leaving, with Entered false, and that stays silent.
  if (AudioSource* sound = EnterSound.Get(); sound != nullptr && e.Entered) sound->Play();
}

void GondolaSounds::OnTouch(const GondolaTouchEvent&) {
  if (AudioSource* sound = TouchSound.Get()) sound->Play();
}

}  // namespace hopscape
