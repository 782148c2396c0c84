#pragma once
// Flasher: how things materialise on the stage. FlashIn dissolves a renderer into view and then
// flashes it once; FlashOut puts renderers back in the hidden state at once. Both work on each
// renderer's own material copy, so the shared material is never touched.

#include <functional>
#include <span>
#include <string_view>

#include "platform/engine/Color.h"

namespace hopscape {

class SpriteRenderer;

class Flasher {
 public:
  /// Material properties of the dissolve shader.
  static constexpr std::string_view MAT_SATURATION = "_Saturation";
  static constexpr std::string_view MAT_OUTLINE_COLOR = "_OutlineColor";
  /// 0 = invisible, 1 = fully shown.
  static constexpr std::string_view MAT_DISSOLVE_AMOUNT = "_DissolveAmount";
  /// Additive tint.
  static constexpr std::string_view MAT_TINT = "_Tint";

  /// Seconds of the flash after the dissolve.
  static constexpr float FLASH_DURATION = 0.1f;
  /// Seconds the outline takes to appear.
  static constexpr float OUTLINE_DURATION = 0.25f;
  static constexpr Color FLASH_TINT{0.5f, 0.5f, 0.5f, 1};
  static constexpr Color UNTINTED{0, 0, 0, 1};
  static constexpr Color FINAL_OUTLINE_COLOR{0, 0, 0, 64.0f / 255.0f};
  static constexpr Color CLEAR{0, 0, 0, 0};

  /// Dissolves `renderer` in over `duration` seconds in all (the last FLASH_DURATION of them is
  /// the flash) and calls `onDone` when the flash ends. Nothing more happens, `onDone` included,
  /// if the renderer is destroyed on the way.
  static void FlashIn(SpriteRenderer& renderer, float duration, std::function<void()> onDone = {});
  /// Hides every renderer at once and calls `onDone` before returning; `duration` is unused.
  static void FlashOut(std::span<SpriteRenderer* const> renderers, float duration, std::function<void()> onDone = {});

  /// Puts `renderer`'s own material in the hidden, untinted state.
  static void Hide(SpriteRenderer& renderer);
};

}  // namespace hopscape
