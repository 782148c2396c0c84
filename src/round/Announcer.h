#pragma once
// Announcer: the stage's cheerleader. It shows short flying texts ("wow", "Wave 3!") over the
// stage and plays a chime with them; a newer text hurries the older ones off so they never pile
// up. The texts are AnnouncerText copies from the object pool, placed under the announcer's own
// rectangle. A scene singleton of the stage.

#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class AudioSource;
class Template;

class Announcer : public Component {
 public:
  /// The stage's live Announcer, or null when none is awake.
  static Announcer* Instance();

  /// The template of one announcement text (an AnnouncerText on its root).
  const Template* TextResource = nullptr;
  /// The chimes, indexed from 0; stronger announcements use higher ones.
  std::vector<Ref<AudioSource>> Chimes;

  /// Shows `text` in `color` at `intensity` (1 for the mildest) and plays chime `chimeIndex`:
  /// -1 plays none, other indices are clamped to the chimes there are. An empty text shows
  /// nothing and plays nothing. The texts already flying finish at double speed.
  void Announce(std::string_view text, const Color& color, float intensity, int chimeIndex);
  /// The same in white.
  void Announce(std::string_view text, float intensity, int chimeIndex);

  /// Makes every text still under the announcer finish at double speed.
  void FastTrackExistingAnnouncements();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowText(std::string_view text, const Color& color, float intensity);
  void PlayChime(int chimeIndex);
};

}  // namespace hopscape
