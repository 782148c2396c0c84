#pragma once
// AverageScoreDisplay: the player's average survival time after a round, with an arrow and a
// colour telling whether the last round beat it.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

namespace hopscape {

class Image;
class Text;

class AverageScoreDisplay final : public Component {
 public:
  Ref<hopscape::Text> Value;
  Ref<Image> Arrow;
  SpriteHandle UpArrowAsset;
  SpriteHandle DownArrowAsset;
  Color GoodColor{0.55f, 1.0f, 0.47f, 1};
  Color BadColor{1.0f, 0.52f, 0.47f, 1};
  Color OkayColor = Color::White();

  /// Shows the stored average against the last round; hidden before the second game.
  void Sync();
};

}  // namespace hopscape
