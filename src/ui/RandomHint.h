#pragma once
// RandomHint: the hint on the round-end screen. Longer rounds get later, more advanced hints; the
// last entry is a reward for a long round and is never reached by browsing. Writes into the Text
// on its own object.

#include <array>
#include <string_view>

#include "platform/engine/Component.h"

namespace hopscape {

class RandomHint : public Component {
 public:
  /// Round length, seconds, from which on the last entry is shown.
  static constexpr float FULL_ROUND_SECONDS = 190;
  /// The hints, from a first round's to a long round's; the last is the long round's reward.
  static const std::array<std::string_view, 32> HINTS;

  /// Font size of the last entry, reference pixels.
  float LargeFontSize = 64;
  /// Font size of every other entry, reference pixels.
  float SmallFontSize = 48;

  /// The index a round of `seconds` shows: the whole part of min(seconds / 190, 1) x 31, 0 for
  /// a negative length (no round yet).
  static int IndexForRound(float seconds);

  /// The next hint, skipping the last entry and wrapping to the first.
  void NextHint();
  /// The previous hint, wrapping to the end and skipping the last entry.
  void PreviousHint();
  /// The index shown.
  int Index() const { return _index; }

 protected:
  void OnEnable() override;

 private:
  void Show(int index);
  int _index = 0;
};

}  // namespace hopscape
