#pragma once

#include <cstdint>

namespace hopscape {

/// A prompt's answer: the button pressed, or Cancel when it was closed without one.
enum class PromptResult : std::int32_t { Cancel = 0, Yes = 1, No = 2 };

}  // namespace hopscape
