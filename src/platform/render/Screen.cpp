/*
 * Keeps the display's facts and the stay-awake wish in a system of the current world. Reads go
 * through Current, which falls back to the default facts when there is no world, while writes need
 * one. Set corrects the size and density before storing, so Aspect can divide without a check of
 * its own.
 */
#include "platform/render/Screen.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace hopscape {

namespace {

class ScreenState final : public WorldSystem {
 public:
  explicit ScreenState(World&) {}
  ScreenFacts Facts;
  bool NeverSleep = false;
};

ScreenFacts Normalised(ScreenFacts f) {
  const float w = static_cast<float>(f.Width), h = static_cast<float>(f.Height);
  Rect& s = f.SafeArea;
  // Negated so that a NaN side counts as empty too.
  if (!(s.width > 0 && s.height > 0)) {
    s = {0, 0, w, h};
    return f;
  }
  // The edges are clamped, not the size: x -20 with width 80 on a screen 100 wide gives x0 = 0, x1
  // = 60 and a width of 60.
  const float x0 = std::clamp(s.x, 0.0f, w), y0 = std::clamp(s.y, 0.0f, h);
  const float x1 = std::clamp(s.x + s.width, x0, w), y1 = std::clamp(s.y + s.height, y0, h);
  s = {x0, y0, x1 - x0, y1 - y0};
  return f;
}

ScreenFacts Current() {
  World* world = World::TryCurrent();
  // Facts that were never set still hold an empty safe area, so it is filled in on each read.
  return Normalised(world ? world->GetSystem<ScreenState>().Facts : ScreenFacts{});
}

}  // namespace

int Screen::Width() { return Current().Width; }

bool Screen::NeverSleep() {
  World* world = World::TryCurrent();
  return world != nullptr && world->GetSystem<ScreenState>().NeverSleep;
}

void Screen::SetNeverSleep(bool never) { World::Current().GetSystem<ScreenState>().NeverSleep = never; }
int Screen::Height() { return Current().Height; }
float Screen::Aspect() {
  const ScreenFacts f = Current();
  return static_cast<float>(f.Width) / static_cast<float>(f.Height);
}
Rect Screen::SafeArea() { return Current().SafeArea; }
float Screen::Dpi() { return Current().Dpi; }
ScreenFacts Screen::Facts() { return Current(); }

void Screen::Set(const ScreenFacts& facts) {
  ScreenFacts f = facts;
  if (f.Width < 1 || f.Height < 1) {
    Log::Warning("Screen size " + std::to_string(f.Width) + " x " + std::to_string(f.Height) + " is too small");
    f.Width = std::max(f.Width, 1);
    f.Height = std::max(f.Height, 1);
  }
  if (!(f.Dpi > 0)) {
    Log::Warning("Screen density must be above 0");
    f.Dpi = ScreenFacts{}.Dpi;
  }
  World::Current().GetSystem<ScreenState>().Facts = Normalised(f);
}

void Screen::SetSize(int width, int height) {
  ScreenFacts f = Facts();
  f.Width = width;
  f.Height = height;
  // Left as it was, the area would still describe the old size; empty, it makes Set take the whole
  // new screen.
  f.SafeArea = {};
  Set(f);
}

}  // namespace hopscape
