/*
 * Exercises how an image cuts its rectangle down to the filled part, and how its sprite drives
 * layout. The fixture puts one 200 x 40 image on the stage and the tests change it in place.
 * Layout results appear only once the world has stepped, while the filled rectangle and the native
 * size can be read at once.
 */
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

using testing::RectNear;

class ImageTest : public testing::UIStage {
 protected:
  ImageTest() : image(Element("Bar", {}, {200, 40}).GetGameObject().AddComponent<Image>()) {}
  static SpriteHandle MakeSprite(float width, float height) {
    Sprite sprite;
    sprite.Name = "Gem";
    sprite.Width = width;
    sprite.Height = height;
    return std::make_shared<const Sprite>(sprite);
  }
  Image& image;
};

TEST_F(ImageTest, AFilledImageShowsItsFilledPart) {
  struct Case {
    const char* Name;
    Image::Type Type;
    Image::FillMethod Method;
    int Origin;
    float Amount;
    Rect Expected;
  };
  // The expected rectangles follow from 200 x 40. A quarter filled is 200 * 0.25 = 50 wide, and
  // from the right it starts at 200 - 50 = 150. An amount of 1.5 counts as 1 and -1 counts as 0,
  // which leaves a rectangle of no width but full height.
  const Case cases[] = {
      {"simple ignores the fill", Image::Type::Simple, Image::FillMethod::Horizontal, 0, 0.25f, {0, 0, 200, 40}},
      {"from the left", Image::Type::Filled, Image::FillMethod::Horizontal, 0, 0.25f, {0, 0, 50, 40}},
      {"from the right", Image::Type::Filled, Image::FillMethod::Horizontal, 1, 0.25f, {150, 0, 50, 40}},
      {"from the bottom", Image::Type::Filled, Image::FillMethod::Vertical, 0, 0.5f, {0, 0, 200, 20}},
      {"from the top", Image::Type::Filled, Image::FillMethod::Vertical, 1, 0.5f, {0, 20, 200, 20}},
      {"radial keeps the rectangle", Image::Type::Filled, Image::FillMethod::Radial360, 2, 0.3f, {0, 0, 200, 40}},
      {"amount is clamped", Image::Type::Filled, Image::FillMethod::Horizontal, 0, 1.5f, {0, 0, 200, 40}},
      {"nothing filled", Image::Type::Filled, Image::FillMethod::Horizontal, 0, -1, {0, 0, 0, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    image.SetType(c.Type);
    image.SetFillMethod(c.Method);
    image.SetFillOrigin(c.Origin);
    image.SetFillAmount(c.Amount);
    EXPECT_TRUE(RectNear(image.FilledRect(), c.Expected));
  }
}

TEST_F(ImageTest, TheSpritesSizeIsWhatItAsksALayoutFor) {
  EXPECT_FLOAT_EQ(image.PreferredWidth(), 0);
  auto& fitter = image.GetGameObject().AddComponent<ContentSizeFitter>();
  fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  // With no sprite the preferred size is zero, so this step collapses the image from 200 x 40 to
  // nothing.
  world.Step();
  image.SetSprite(MakeSprite(64, 32));
  EXPECT_EQ(image.GetRectTransform()->Size(), (Vector2{0, 0}));  // before the frame's layout
  world.Step();
  EXPECT_EQ(image.GetRectTransform()->Size(), (Vector2{64, 32}));

  // With the fitter off, the new size can only come from the native size call, and no step is
  // needed.
  image.GetGameObject().GetComponent<ContentSizeFitter>()->SetEnabled(false);
  image.SetSprite(MakeSprite(10, 20));
  image.SetNativeSize();
  EXPECT_EQ(image.GetRectTransform()->Size(), (Vector2{10, 20}));
}

}  // namespace
}  // namespace hopscape
