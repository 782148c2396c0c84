#pragma once
// The shop scene "Shop": in this edition, the wardrobe of the looks that ship with the game.

namespace hopscape::content {

/// Registers the scene "Shop".
void RegisterShopScene();

}  // namespace hopscape::content
