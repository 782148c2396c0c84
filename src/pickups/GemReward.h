#pragma once
// GemReward: one prize of the mystery box, set where the stage is built: an accessory worn for a
// while, an announcement, a sound and a power-up request, any of which may be missing.

#include <string>

#include "platform/engine/Ref.h"

namespace hopscape {

class AudioSource;
class Template;

struct GemReward {
  /// Put on the goat in the slot it is made for; none puts nothing on.
  const Template* Accessory = nullptr;
  /// Seconds a timed accessory stays.
  float Duration = 10;
  /// Power-up asked for by name ("Bison" calls the stampede); empty asks for none.
  std::string PowerupEvent;
  /// Announced when the reward is applied; empty announces nothing.
  std::string Announcement;
  /// Played when the reward is applied; none plays nothing.
  Ref<hopscape::AudioSource> AudioSource;
};

}  // namespace hopscape
