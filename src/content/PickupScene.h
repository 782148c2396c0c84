#pragma once
// The stage's pickups: the gem keeper with its pool and gem points, the mystery box and its four
// rewards, the power-up manager with the bison's portal point, and the HUD's gem row.

namespace hopscape {
class ObjectPool;
class RectTransform;
}  // namespace hopscape

namespace hopscape::content {

struct StageLayout;

/// Builds the pickups into the scene being built: `portals` is the stage's portal pool (the
/// bison comes out of one), `canvas` the HUD canvas (1920 x 1080) the gem row goes on.
void BuildPickups(const StageLayout& layout, ObjectPool& portals, RectTransform& canvas);

}  // namespace hopscape::content
