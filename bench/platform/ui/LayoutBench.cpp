// UI layout: rebuilding a dialog of 30 elements (texts, images and buttons in nested columns and
// rows) whose texts have not changed, and the end-of-frame UI work when nothing changed. The
// "measured" counter is the number of text pieces measured per rebuild: caching keeps it at 0.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace hopscape {
namespace {

// Counts the elements made through `Add` since the last `BuildDialog`. The canvas is created
// without `Add` and is not included.
int g_elements = 0;

// The other helpers create their objects through this one, which keeps the count complete. The
// result of `Of` is dereferenced unchecked, so the created object must have a RectTransform.
RectTransform& Add(const char* name, RectTransform& parent) {
  ++g_elements;
  return *RectTransform::Of(CreateUIObject(name, &parent));
}

Text& AddText(const char* name, RectTransform& parent, const std::string& content, float size = 40) {
  Text& text = Add(name, parent).GetGameObject().AddComponent<Text>();
  text.SetText(content);
  text.SetFontSize(size);
  return text;
}

// No sprite is set on the image, so its preferred size is stated through a LayoutElement. Without
// that the layout groups would have no given size to work with.
Image& AddImage(const char* name, RectTransform& parent, float width, float height) {
  GameObject& object = Add(name, parent).GetGameObject();
  auto& element = object.AddComponent<LayoutElement>();
  element.SetPreferredWidth(width);
  element.SetPreferredHeight(height);
  return object.AddComponent<Image>();
}

// Children are not forced to widen, so spare width in the row stays around them and the group is
// centred in it.
RectTransform& AddRow(const char* name, RectTransform& parent, float spacing) {
  RectTransform& row = Add(name, parent);
  auto& group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
  group.SetSpacing(spacing);
  group.SetChildForceExpandWidth(false);
  group.SetChildAlignment(Alignment::MiddleCenter);
  return row;
}

// Adds two elements, the image and its label. The button has no layout group, so the label is
// fitted by its anchors: they span the parent from corner to corner, and a zero size delta makes
// the label exactly as large as the 260 x 110 image.
void AddButton(const char* name, RectTransform& parent, const char* label) {
  Image& image = AddImage(name, parent, 260, 110);
  image.GetGameObject().AddComponent<Button>();
  Text& text = AddText("Label", *image.GetRectTransform(), label, 48);
  text.SetAlignment(Alignment::MiddleCenter);
  auto& rect = *text.GetRectTransform();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({});
}

/// A round-end dialog: title, wrapping description, a picture, three statistic rows, a row of
/// three buttons, a footer row, a hint and a close button; 30 elements in all.
RectTransform& BuildDialog(RectTransform& canvas) {
  // Starts again from zero, so that a second dialog in the same process also reports 30 and not
  // 60.
  g_elements = 0;
  RectTransform& panel = Add("Dialog", canvas);
  // Only the width is chosen here. The height follows from the content, through the
  // ContentSizeFitter below.
  panel.SetSizeDelta({1100, 0});
  panel.GetGameObject().AddComponent<Image>();
  panel.GetGameObject().AddComponent<CanvasGroup>();
  auto& column = panel.GetGameObject().AddComponent<VerticalLayoutGroup>();
  // With 40 on each side, 1100 - 80 = 1020 units of width remain for the children.
  column.SetPadding({40, 40, 40, 40});
  column.SetSpacing(20);
  column.SetChildForceExpandHeight(false);
  // Makes the panel's height depend on its children, so a rebuild has to work out the whole tree
  // before the panel's own size is known.
  panel.GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

  AddText("Title", panel, "<size=72>Game Over</size>").SetAlignment(Alignment::MiddleCenter);
  // The longest text, with two coloured parts, so the layout has to deal with wrapping and markup
  // together.
  AddText("Description", panel,
          "The creeps brought chaos, but you stomped <color=#ffcc00>42</color> of them and lasted "
          "<color=orange>3 minutes and 10 seconds</color> on the moon. Try again to beat your best time!");
  AddText("Question", panel, "Play another round?");
  AddImage("Picture", panel, 400, 200);
  const char* stats[][2] = {{"Creeps stomped", "42"}, {"Gems collected", "17"}, {"Best streak", "x5"}};
  // Each pass adds four elements: the row, its icon, the name and the value. The three rows make
  // 12 of the 30.
  for (const auto& stat : stats) {
    RectTransform& row = AddRow("Stat", panel, 16);
    AddImage("Icon", row, 64, 64);
    AddText("Name", row, stat[0]);
    AddText("Value", row, stat[1]).SetFontStyle(FontStyle::Bold);
  }
  RectTransform& buttons = AddRow("Buttons", panel, 30);
  AddButton("Yes", buttons, "Again");
  AddButton("No", buttons, "Menu");
  AddButton("Share", buttons, "Share");
  RectTransform& footer = AddRow("Footer", panel, 10);
  AddText("Season", footer, "Season 3", 32);
  AddText("Rank", footer, "#128 - 190 seconds", 32);
  AddImage("Device", footer, 48, 48);
  AddText("Hint", panel, "Hint: Double jumps are useful when going up the ramp.", 36);
  AddImage("Close", panel, 90, 90).GetGameObject().AddComponent<Button>();
  return panel;
}

// Common setup of both benchmarks. `world` is a member, so it exists before the constructor body
// creates objects, and the two pointers refer to objects without owning them.
struct DialogWorld {
  World world;
  RectTransform* canvas = nullptr;
  RectTransform* dialog = nullptr;
  DialogWorld() {
    // Set before the canvas exists, so the first layout already uses the final screen size.
    Screen::SetSize(1920, 1080);
    GameObject& root = CreateUIObject("Canvas");
    root.AddComponent<Canvas>();
    canvas = RectTransform::Of(root);
    dialog = &BuildDialog(*canvas);
    world.RunFrame();  // the first layout measures every text once
  }
};

void BM_LayoutRebuildDialog(benchmark::State& state) {
  DialogWorld d;
  Fonts& fonts = Fonts::Current();
  // Read after `DialogWorld` has run its first frame, so the measuring done by that first layout
  // is left out of the counter.
  const auto measuredBefore = fonts.MeasureCount();
  for (auto _ : state) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(*d.dialog);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(d.dialog->Size());
  state.counters["elements"] = g_elements;
  // The average divides by the iterations: 5,000 measurements in 1,000 rebuilds would read as 5.
  state.counters["measured"] =
      benchmark::Counter(static_cast<double>(fonts.MeasureCount() - measuredBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LayoutRebuildDialog)->Unit(benchmark::kMicrosecond);

// The UI's end-of-frame pass with the dialog on screen and nothing changed: screen check,
// layout-group checks, no rebuild.
void BM_UIEndOfFrameIdle(benchmark::State& state) {
  DialogWorld d;
  UISystem& ui = UISystem::Current();
  // Calls the UI pass directly and not through a world frame, so the other phases of a frame are
  // not timed.
  for (auto _ : state) {
    ui.Update();
    benchmark::ClobberMemory();
  }
  state.counters["elements"] = g_elements;
}
BENCHMARK(BM_UIEndOfFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hopscape
