#pragma once
// MemeController: the flight of a meme, in the "Meme" scene. Begin takes the goat off the stage's
// physics and flies it, spinning and cycling through the hues, along four paths while the camera
// follows four paths of its own; TheEnd drops it back onto the stage and hands control back to
// the MemeTrigger that started it.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/tasks/Routine.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class Character;
class MemeTrigger;
class Player;
class SpriteRenderer;
class Transform;

class MemeController final : public Component, public IUpdate {
 public:
  /// Game seconds of each part's path (the camera's last one takes CAMERA_LAST_PART_SECONDS).
  static constexpr float PART_SECONDS = 8;
  static constexpr float CAMERA_LAST_PART_SECONDS = 9;
  /// The camera's zoom at the end of each part: in to ZOOM_IN_SIZE and out again over
  /// ZOOM_SECONDS, ZOOM_DELAY seconds into the part.
  static constexpr float ZOOM_IN_SIZE = 1;
  static constexpr float ZOOM_SECONDS = 0.2f;
  static constexpr float ZOOM_DELAY = 7.9f;
  /// Degrees per second the goat spins about the view axis in flight.
  static constexpr float SPIN_DEGREES_PER_SECOND = 90;
  /// Where the goat comes back onto the stage, world units.
  static constexpr Vector3 LANDING_POINT{0, 10, 0};

  // Scene values.

  /// The goat's paths, world points of a Catmull-Rom curve each.
  std::vector<Vector3> Spline1, Spline2, Spline3, Spline4;
  /// The camera's paths (x and y; the camera keeps its depth).
  std::vector<Vector3> Spline1Camera, Spline2Camera, Spline3Camera, Spline4Camera;
  /// Hue cycles per second of game time, back and forth.
  float Speed = 2;
  /// The camera's size after each zoom (the view's half height, world units).
  float ZoomOutSize = 8;

  /// The trigger that started the flight (set at the hand-over).
  Ref<hopscape::MemeTrigger> MemeTrigger;

  /// Takes the goat and starts the first part; nothing without a goat.
  void Begin();
  void PartOne();
  void PartTwo();
  void PartThree();
  void PartFour();
  /// Puts the goat back on the stage and gives control back.
  void TheEnd();

  /// True while the goat is in flight.
  bool Rotating() const { return _rotating; }

  void Update() override;

 private:
  /// Stops the goat's and the camera's motion, then starts part `index` (0 to 3) on its paths;
  /// `next` runs when the goat's path ends.
  void RunPart(int index, void (MemeController::*next)());
  /// Stops the goat's tweens and the camera's path and position tweens.
  void StopMotion();
  const std::vector<Vector3>& CharacterPath(int index) const;
  const std::vector<Vector3>& CameraPath(int index) const;
  Transform* Goat() const;
  /// The part's zoom, ZOOM_DELAY into it.
  Task<void> ZoomLater();

  bool _rotating = false;
  Ref<Character> _dare;
  Ref<hopscape::Player> _player;
  Ref<SpriteRenderer> _rend;
  Routine _zoom;
};

}  // namespace hopscape
