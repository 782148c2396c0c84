#pragma once
// The main menu scene "Menu": the first screen of the game.

namespace hopscape::content {

/// Registers the scene "Menu".
void RegisterMenuScene();

}  // namespace hopscape::content
