#pragma once
// SimpleProgressBar: a bar shown by the fill amount of a filled image (level progress, challenge
// progress).

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class Image;

class SimpleProgressBar : public Component {
 public:
  /// The filled image whose fill amount shows the progress.
  Ref<Image> Fill;

  /// Fill = numerator / denominator. A zero denominator fills nothing (with a warning).
  void SetByFraction(float numerator, float denominator);
  /// Fill = `percentage` as a fraction, 0 to 1 (clamped by the image).
  void SetByPercentage(float percentage);
};

}  // namespace hopscape
