// The front end drawing real frames through SDL's offscreen video driver and software renderer,
// read back from the PNG screenshots it writes.

#include "sdl/Renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "sdl/FrontEnd.h"
#include "support/MainStage.h"
#include "support/Offscreen.h"
#include "support/TestWorld.h"

namespace hopscape::sdl {
namespace {

using testing::Near;
using testing::Offscreen;
using testing::Picture;
using testing::Rgb;

using MainStageOffscreen = Offscreen<testing::MainStageTest>;

TEST_F(MainStageOffscreen, DrawsTheStageIntoAScreenshotOfTheWindowsSize) {
  LoadStage();
  for (int i = 0; i < 30; ++i) {
    world.Step();
    frontEnd->PollEvents();
    frontEnd->Draw();
    frontEnd->Present();
  }
  const Picture shot = Shoot();
  ASSERT_EQ(shot.Width, 1280);
  ASSERT_EQ(shot.Height, 720);
  std::set<int> colours;
  for (int y = 0; y < shot.Height; y += 2)
    for (int x = 0; x < shot.Width; x += 2) {
      const Rgb c = shot.At(x, y);
      colours.insert(c.R << 16 | c.G << 8 | c.B);
    }
  // The night sky, the dialog's backdrop and panel, its button, and antialiased words.
  EXPECT_GE(colours.size(), 16u);
}

// A full disk must not pass for a written screenshot: /dev/full takes the file and fails its writes.
TEST_F(MainStageOffscreen, AScreenshotThatCannotBeWrittenWholeFails) {
  LoadStage();
  world.Frames(1);
  frontEnd->PollEvents();
  frontEnd->Draw();
  for (const char* file : {"/dev/full", "/nonexistent-hopscape/shot.png"}) EXPECT_FALSE(frontEnd->SaveScreenshot(file)) << file;
  frontEnd->Present();
}

// A sprite of four coloured quadrants, 2 x 2 units at the origin, seen by a camera that shows
// 5 units above and below it over a grey sky: 72 output pixels a unit, the sprite 144 across.
class RendererTest : public Offscreen<testing::WorldTest> {
 protected:
  static constexpr Rgb Sky{51, 51, 51}, White{255, 255, 255}, Blue{0, 0, 255}, Red{255, 0, 0}, Green{0, 255, 0};
  static constexpr int Left = 640 - 72, Top = 360 - 72, Side = 144;

  void SetUp() override {
    Offscreen::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const auto file = temp.Path() / "Quadrants.svg";
    std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                        << R"(<rect width="50" height="50" fill="#ffffff"/><rect x="50" width="50" height="50" fill="#0000ff"/>)"
                        << R"(<rect y="50" width="50" height="50" fill="#ff0000"/><rect x="50" y="50" width="50" height="50" fill="#00ff00"/></svg>)";
    auto sprite = Sprite::FromSvgFile(file);
    ASSERT_TRUE(sprite);
    sprite->PixelsPerUnit = 50;
    auto& cameraObject = GameObject::Create("Camera");
    cameraObject.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>(5.0f).SetBackgroundColor({0.2f, 0.2f, 0.2f, 1});
    renderer = &GameObject::Create("Quadrants").AddComponent<SpriteRenderer>(std::make_shared<const Sprite>(*sprite));
  }

  /// The colours at the centres of the sprite's quadrants on the output: upper left, upper
  /// right, lower left, lower right.
  static std::array<Rgb, 4> Quadrants(const Picture& shot) {
    return {shot.At(640 - 36, 360 - 36), shot.At(640 + 36, 360 - 36), shot.At(640 - 36, 360 + 36), shot.At(640 + 36, 360 + 36)};
  }

  SpriteRenderer* renderer = nullptr;
};

TEST_F(RendererTest, DrawsSpritesWithTheirTransformFlipsColourAndMaterial) {
  struct Case {
    const char* Name;
    std::function<void(SpriteRenderer&)> Set;
    Rgb Expected[4];
  };
  const Case cases[] = {
      {"as drawn", [](SpriteRenderer&) {}, {White, Blue, Red, Green}},
      {"flipped left to right", [](SpriteRenderer& r) { r.SetFlipX(true); }, {Blue, White, Green, Red}},
      {"flipped top to bottom", [](SpriteRenderer& r) { r.SetFlipY(true); }, {Red, Green, White, Blue}},
      {"mirrored by a negative scale", [](SpriteRenderer& r) { r.GetTransform().SetLocalScale({-1, 1, 1}); }, {Blue, White, Green, Red}},
      {"turned a quarter anticlockwise",
       [](SpriteRenderer& r) { r.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90)); },
       {Blue, Green, White, Red}},
      {"half transparent", [](SpriteRenderer& r) { r.SetColor({1, 1, 1, 0.5f}); },
       {{153, 153, 153}, {26, 26, 153}, {153, 26, 26}, {26, 153, 26}}},
      {"_Color multiplies", [](SpriteRenderer& r) { r.GetMaterial().SetColor("_Color", {0, 1, 0, 1}); },
       {Green, {0, 0, 0}, {0, 0, 0}, Green}},
      {"_Saturation 0 is grey", [](SpriteRenderer& r) { r.GetMaterial().SetFloat("_Saturation", 0); },
       {White, {29, 29, 29}, {76, 76, 76}, {150, 150, 150}}},
      {"_Tint adds light", [](SpriteRenderer& r) { r.GetMaterial().SetColor("_Tint", {0.5f, 0, 0, 1}); },
       {White, {128, 0, 255}, Red, {128, 255, 0}}},
      {"_DissolveAmount 0 hides it", [](SpriteRenderer& r) { r.GetMaterial().SetFloat("_DissolveAmount", 0); },
       {Sky, Sky, Sky, Sky}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    renderer->SetFlipX(false);
    renderer->SetFlipY(false);
    renderer->SetColor({1, 1, 1, 1});
    renderer->GetTransform().SetLocalScale({1, 1, 1});
    renderer->GetTransform().SetLocalRotation(Quaternion::Identity());
    renderer->SetSharedMaterial(nullptr);
    c.Set(*renderer);
    const auto seen = Quadrants(Shoot());
    const char* where[] = {"upper left", "upper right", "lower left", "lower right"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(Near(seen[i], c.Expected[i])) << where[i];
  }
}

TEST_F(RendererTest, OutlinesTheShapeAndDissolvesItInNoisyPatches) {
  renderer->GetMaterial().SetColor("_OutlineColor", {1, 1, 0, 1});
  Picture shot = Shoot();
  // Two pixels wide at 720 lines, just outside the sprite's left edge.
  EXPECT_TRUE(Near(shot.At(Left - 1, 360), {255, 255, 0}));
  EXPECT_TRUE(Near(shot.At(Left - 2, 360), {255, 255, 0}));
  EXPECT_TRUE(Near(shot.At(Left - 6, 360), Sky));
  EXPECT_TRUE(Near(shot.At(Left + 2, 360 - 36), White));

  renderer->GetMaterial().SetColor("_OutlineColor", {0, 0, 0, 0});
  renderer->GetMaterial().SetFloat("_DissolveAmount", 0.5f);
  shot = Shoot();
  int shown = 0, runs = 0;
  bool last = false;
  for (int y = Top; y < Top + Side; ++y)
    for (int x = Left; x < Left + Side; ++x) {
      const bool visible = !Near(shot.At(x, y), Sky, 2);
      shown += visible;
      runs += visible != last;
      last = visible;
    }
  const double share = static_cast<double>(shown) / (Side * Side);
  EXPECT_GT(share, 0.35);
  EXPECT_LT(share, 0.65);
  // Patches, not a wipe: the threshold crosses every row many times over.
  EXPECT_GT(runs, 2 * Side);
}

TEST_F(RendererTest, PiecesLaidEdgeToEdgeLeaveNoSeamAtAnyScale) {
  // A row of white tiles, each 1.5 units across and placed exactly against the next, seen at
  // scales where their edges fall between pixels (as the ground is on a 2560 x 1080 window).
  renderer->GetGameObject().SetActive(false);
  const auto file = temp.Path() / "White.svg";
  std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill="#ffffff"/></svg>)";
  auto sprite = Sprite::FromSvgFile(file);
  ASSERT_TRUE(sprite);
  const SpriteHandle white = std::make_shared<const Sprite>(*sprite);
  std::vector<Transform*> tiles;
  for (int i = 0; i < 12; ++i) {
    auto& tile = GameObject::Create("Tile").AddComponent<SpriteRenderer>(white);
    tile.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    tiles.push_back(&tile.GetTransform());
  }
  Camera& camera = *Object::FindObjectsOfType<Camera>().front();
  // Camera sizes, and where the row starts: at 5 (72 pixels a unit) every edge falls on a half pixel.
  const std::pair<float, float> views[] = {{4.9f, 0.013f}, {5.37f, 0.013f}, {3.33f, 0.013f}, {5.0f, 1.0f / 144}};
  for (const auto [size, offset] : views) {
    SCOPED_TRACE(size);
    for (int i = 0; i < 12; ++i) tiles[static_cast<std::size_t>(i)]->SetPosition({-8.25f + 1.5f * static_cast<float>(i) + offset, 0, 0});
    camera.SetOrthographicSize(size);
    const Picture shot = Shoot();
    // Across the middle row, from the first tile's left edge to the last's right edge.
    const float perUnit = 360.0f / size;
    const int from = static_cast<int>(640 + (-9.0f + offset) * perUnit) + 2, to = static_cast<int>(640 + (9.0f + offset) * perUnit) - 2;
    int seams = 0, first = -1;
    for (int x = std::max(from, 0); x < std::min(to, shot.Width); ++x)
      if (!Near(shot.At(x, 360), White, 8) && seams++ == 0) first = x;
    EXPECT_EQ(seams, 0) << "the first at x " << first << ", " << (first >= 0 ? shot.At(first, 360) : Rgb{});
  }
}

TEST_F(RendererTest, DrawsCanvasesOverTheStageClippedByMasksAndFadedByGroups) {
  renderer->GetGameObject().SetActive(false);
  auto& canvas = CreateUIObject("Canvas");
  canvas.AddComponent<Canvas>();  // 1920 x 1080 reference pixels on a 1280 x 720 screen
  auto element = [](const char* name, Transform& parent, Vector2 corner, Vector2 size) -> GameObject& {
    auto& object = CreateUIObject(name, &parent);
    auto& rect = *RectTransform::Of(object);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(corner);
    return object;
  };
  auto& mask = element("Mask", canvas.GetTransform(), {300, 300}, {300, 300});
  mask.AddComponent<RectMask2D>();
  element("Wide", mask.GetTransform(), {0, 0}, {900, 300}).AddComponent<Image>().SetColor({1, 0, 0, 1});
  auto& group = element("Group", canvas.GetTransform(), {1200, 300}, {300, 300});
  group.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  group.AddComponent<Image>().SetColor({0, 0, 1, 1});

  const Picture shot = Shoot();
  // Reference (x, y) from the bottom-left lands on output (x, 1080 - y) x 2/3.
  EXPECT_TRUE(Near(shot.At(300, 420), Red));       // inside the mask
  EXPECT_TRUE(Near(shot.At(500, 420), Sky));       // the image, outside its mask
  EXPECT_TRUE(Near(shot.At(900, 420), {26, 26, 153}));  // half of blue over the sky
  EXPECT_TRUE(Near(shot.At(100, 100), Sky));
}

}  // namespace
}  // namespace hopscape::sdl
