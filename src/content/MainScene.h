#pragma once
// The stage scene "Main": where rounds are played.

#include <string_view>

namespace hopscape::content {

inline constexpr std::string_view MAIN_SCENE = "Main";

/// The stage's collision matrix: which layers meet (the scene sets it up as it loads).
void SetUpCollisionLayers();

/// Registers the scene builder of "Main".
void RegisterMainScene();

}  // namespace hopscape::content
