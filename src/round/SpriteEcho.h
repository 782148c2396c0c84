#pragma once
// SpriteEcho: a pooled stand-in that shows the frame a sprite renderer showed, where it showed it,
// after the real one is hidden (a stomped creep, the goat at its death), so an effect can squash,
// spin and fade it. A pivot object carries the shape; the picture hangs under it at its offset,
// so a squash keeps its pivot (the feet) where it is. Made once; showing and shaping it allocate
// nothing.

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

namespace hopscape {

class GameObject;
class SpriteRenderer;
class Transform;

class SpriteEcho {
 public:
  /// Makes the echo's objects under `parent`, hidden. Main thread.
  void Build(Transform& parent, const std::string& name);
  /// Shows `source`'s current frame, tint, mirroring, size and sorting, with the pivot at
  /// `pivot` (world units) and no shape yet.
  void Copy(const SpriteRenderer& source, Vector3 pivot);
  /// Scales the echo about its pivot, turns it by `degrees` about the view axis and tints it.
  void Shape(Vector2 scale, float degrees, const Color& tint);
  /// Moves the pivot to `pivot`, world units.
  void MoveTo(Vector3 pivot);
  void Hide();
  bool Shown() const;

  /// The pivot object (its scale is the shape), null before Build.
  GameObject* Pivot() const;
  SpriteRenderer* Renderer() const;

 private:
  Ref<GameObject> _pivot;
  Ref<SpriteRenderer> _renderer;
  Color _colour = Color::White();  // the source's tint, which Shape's tint multiplies
};

}  // namespace hopscape
