/*
 * Assembles a progress bar from two images, a track and a fill inside it, and hands back the
 * component that holds the fill.
 */
#include "content/ProgressBarParts.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "ui/SimpleProgressBar.h"

namespace hopscape::content {

SimpleProgressBar& AddProgressBar(GameObject& parent, std::string name, float width, float height, const Color& fill,
                                  const Color& track) {
  GameObject& bar = CreateUIObject(std::move(name), &parent.GetTransform());
  RectTransform::Of(bar)->SetSizeDelta({width, height});
  // The layout element repeats the size because a parent layout group goes by preferred sizes.
  auto& size = bar.AddComponent<LayoutElement>();
  size.SetPreferredWidth(width);
  size.SetPreferredHeight(height);
  bar.AddComponent<Image>().SetColor(track);

  // The fill sits inside the track with a thin rim of track around it.
  constexpr float RIM = 4;
  GameObject& fillObject = CreateUIObject("Fill", RectTransform::Of(bar));
  auto& rect = *RectTransform::Of(fillObject);
  // Stretched anchors make the size delta relative to the track: a 720 x 36 bar gets a 712 x 28
  // fill, 4 pixels in on each side.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({-2 * RIM, -2 * RIM});
  auto& image = fillObject.AddComponent<Image>();
  image.SetColor(fill);
  // A filled image is cut off by its fill amount, so the rect keeps its size while the bar grows;
  // amount 0 shows nothing.
  image.SetType(Image::Type::Filled);
  image.SetFillMethod(Image::FillMethod::Horizontal);
  image.SetFillAmount(0);
  image.SetRaycastTarget(false);

  auto& progress = bar.AddComponent<SimpleProgressBar>();
  progress.Fill = &image;
  return progress;
}

}  // namespace hopscape::content
