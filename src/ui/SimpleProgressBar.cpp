/*
 * Shows progress as an image's fill amount; fractions are divided and passed on to
 * SetByPercentage, where a missing image or an unusable number is handled.
 */
#include "ui/SimpleProgressBar.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/ui/Image.h"

namespace hopscape {

void SimpleProgressBar::SetByFraction(float numerator, float denominator) {
  if (denominator == 0) {
    Log::Warning("SimpleProgressBar " + Name() + ": a fraction over 0 shows an empty bar");
    SetByPercentage(0);
    return;
  }
  // For example, 3 of 4 passes on 0.75, not 75.
  SetByPercentage(numerator / denominator);
}

void SimpleProgressBar::SetByPercentage(float percentage) {
  Image* fill = Fill.Get();
  if (!fill) {
    Log::Warning("SimpleProgressBar " + Name() + ": no Fill image to show the progress");
    return;
  }
  // Zero denominators are caught earlier, but a NaN passed in by the caller still arrives here.
  if (std::isnan(percentage)) {
    Log::Warning("SimpleProgressBar " + Name() + ": no progress to show (not a number); the bar is empty");
    percentage = 0;
  }
  fill->SetFillAmount(percentage);
}

}  // namespace hopscape
