/*
 * Drives UIInput with pointer events at screen positions and checks which object receives them.
 * Buttons made by MakeButton write their names into `clicks`, so a test can compare both who was
 * clicked and in which order. The tests cover the steps between a position and a click: finding
 * the topmost graphic, skipping what is masked, inactive or not a raycast target, passing a press
 * up to a parent control, and comparing the press with the release. Results that depend on a frame
 * are read after world.Step().
 */
#include "platform/ui/UIInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

/// Writes "<object>.<event>" for every pointer event it hears.
class PointerTrace : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
 public:
  explicit PointerTrace(std::vector<std::string>* trace) : _trace(trace) {}
  void OnPointerDown(const PointerEventData&) override { Note("Down"); }
  void OnPointerUp(const PointerEventData&) override { Note("Up"); }
  void OnPointerClick(const PointerEventData&) override { Note("Click"); }
  void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(const PointerEventData&) override { Note("Exit"); }

 private:
  void Note(const char* what) { _trace->push_back(GetGameObject().Name() + "." + what); }
  // Not owned: the vector has to outlive every event this component hears.
  std::vector<std::string>* _trace;
};

class UIInputTest : public testing::UIStage {
 protected:
  /// A button with an image at `corner` of `parent`, counting its clicks in `clicks`.
  Button& MakeButton(const std::string& name, RectTransform& parent, Vector2 corner, Vector2 size = {200, 100}) {
    GameObject& object = Element(name, parent, corner, size).GetGameObject();
    object.AddComponent<Image>();
    Button& button = object.AddComponent<Button>();
    // The name is captured by value because the parameter is a reference that may end with the
    // call, while the listener runs later.
    button.OnClick().AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  Button& MakeButton(const std::string& name, Vector2 corner, Vector2 size = {200, 100}) {
    return MakeButton(name, CanvasRect(), corner, size);
  }
  void Tap(Vector2 at) {
    input.Tap(at);
    world.Step();
  }

  UIInput& input = UIInput::Current();
  std::vector<std::string> clicks;
};

TEST_F(UIInputTest, AClickIsAPressAndReleaseOnTheSameControl) {
  Button& play = MakeButton("Play", {100, 100});
  MakeButton("Shop", {400, 100});
  Tap({150, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));

  input.PointerDown({150, 150});
  world.Step();
  EXPECT_EQ(input.Pressed(), &play.GetGameObject());
  EXPECT_TRUE(play.IsPressed());
  // Play was pressed and Shop is under the release, so neither may count a click. The list must
  // still hold just the first tap.
  input.PointerUp({450, 150});  // released over another button
  input.PointerDown({150, 150});
  input.PointerUp({900, 900});  // released over nothing
  world.Step();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
  EXPECT_FALSE(play.IsPressed());
  EXPECT_EQ(input.Pressed(), nullptr);
}

TEST_F(UIInputTest, ALabelPassesItsPressToItsButton) {
  Button& ok = MakeButton("Ok", {100, 100});
  RectTransform& label = Element("Label", *RectTransform::Of(ok.GetGameObject()), {50, 25}, {100, 50});
  label.GetGameObject().AddComponent<Text>().SetText("OK");
  // The label covers (150, 125) to (250, 175) and lies over the button, so the raycast returns the
  // label, although it is the button that must get the click.
  EXPECT_EQ(&input.Raycast({200, 150})->GetGameObject(), &label.GetGameObject());
  Tap({200, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
}

TEST_F(UIInputTest, TheTopmostGraphicTakesThePointer) {
  MakeButton("Under", {100, 100});
  MakeButton("Over", {150, 120});  // a later sibling, drawn over
  // The first point lies in both rectangles and goes to the later sibling; the second lies only in
  // the first one, which starts at (100, 100).
  Tap({160, 130});
  Tap({110, 110});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));

  // A canvas of a higher sorting order lies over everything of the first one.
  auto& overlay = *RectTransform::Of(CreateUIObject("Overlay"));
  overlay.GetGameObject().AddComponent<Canvas>().SetSortingOrder(5);
  MakeButton("Popup", overlay, {0, 0}, {600, 600});
  // Tap sends the pointer before it steps the frame, so the new canvas is brought up to date here
  // first.
  Canvas::ForceUpdateCanvases();
  MakeButton("Later", {140, 110});  // later in the first canvas, still under the popup
  clicks.clear();
  Tap({160, 130});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Popup"}));
}

TEST_F(UIInputTest, CanvasGroupsBlockOrPassThePointer) {
  MakeButton("Menu", {100, 100});
  RectTransform& dialog = Element("Dialog", {0, 0}, {1920, 1080});
  dialog.GetGameObject().AddComponent<Image>();  // the dimmed backdrop
  auto& group = dialog.GetGameObject().AddComponent<CanvasGroup>();
  Button& yes = MakeButton("Yes", dialog, {600, 400});

  Tap({150, 150});  // the backdrop takes it: the menu under the dialog hears nothing
  Tap({650, 450});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Yes"}));

  group.SetInteractable(false);  // fading out: still blocks, takes no clicks
  // The button's own interactable flag was never touched: the state comes from the group above it,
  // and both state and tint change without a frame.
  EXPECT_EQ(yes.CurrentState(), Selectable::State::Disabled);
  EXPECT_EQ(yes.TargetGraphic()->Tint(), yes.Colors().Disabled);
  Tap({650, 450});
  Tap({150, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Yes"}));

  group.SetBlocksRaycasts(false);  // gone for the pointer: the menu takes it again
  Tap({150, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Yes", "Menu"}));
}

TEST_F(UIInputTest, ControlsThatCannotBeUsedTakeNoClicks) {
  Button& off = MakeButton("Off", {100, 100});
  off.SetInteractable(false);
  Button& hidden = MakeButton("Hidden", {400, 100});
  hidden.GetGameObject().SetActive(false);
  Button& see = MakeButton("SeeThrough", {700, 100});
  see.GetGameObject().GetComponent<Image>()->SetRaycastTarget(false);
  // Placed under SeeThrough in the same rectangle. Left as the later sibling it would be on top
  // and take the tap anyway, proving nothing about the raycast target flag.
  MakeButton("Below", {700, 100}).GetGameObject().GetTransform().SetAsFirstSibling();
  Tap({150, 150});
  Tap({450, 150});
  Tap({750, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
  EXPECT_EQ(off.CurrentState(), Selectable::State::Disabled);
}

TEST_F(UIInputTest, AMaskHidesWhatLiesOutsideIt) {
  RectTransform& window = Element("Window", {100, 100}, {300, 200});
  window.GetGameObject().AddComponent<RectMask2D>();
  MakeButton("Inside", window, {0, 0}, {300, 100});
  // On the screen it spans y 250 to 350 while the window ends at 300, so a tap at 270 hits and one
  // at 330 misses.
  Button& half = MakeButton("Half", window, {0, 150}, {300, 100});  // its top half sticks out
  MakeButton("Outside", window, {0, 300}, {300, 100});
  Tap({150, 150});
  Tap({150, 270});  // on the visible half
  Tap({150, 330});  // on the hidden half
  Tap({150, 450});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Inside", "Half"}));

  Graphic& outside = *window.Find("Outside")->GetGameObject().GetComponent<Graphic>();
  // A graphic wholly outside the mask is culled. One that is partly visible is kept and gets the
  // window's screen rectangle as its clip.
  EXPECT_TRUE(outside.IsCulled());
  EXPECT_FALSE(half.TargetGraphic()->IsCulled());
  ASSERT_TRUE(half.TargetGraphic()->ClipRect().has_value());
  EXPECT_TRUE(testing::RectNear(*half.TargetGraphic()->ClipRect(), {100, 100, 300, 200}));
}

TEST_F(UIInputTest, HoverEntersAndExitsAndPressesTint) {
  std::vector<std::string> trace;
  RectTransform& panel = Element("Panel", {0, 0}, {600, 600});
  panel.GetGameObject().AddComponent<PointerTrace>(&trace);
  RectTransform& tile = Element("Tile", panel, {100, 100}, {100, 100});
  tile.GetGameObject().AddComponent<Image>();
  tile.GetGameObject().AddComponent<PointerTrace>(&trace);
  // The panel has no graphic of its own, so without this one the pointer at (350, 350) would hit
  // nothing and leave the panel too.
  Element("Floor", panel, {300, 300}, {100, 100}).GetGameObject().AddComponent<Image>();

  input.PointerMove({150, 150});
  input.PointerMove({350, 350});  // onto a graphic of the panel itself: the tile is left
  input.PointerMove({1000, 1000});
  world.Step();
  // Enter and exit reach the child before the parent. Moving from the tile to the floor stays
  // within the panel, so the panel hears nothing until the pointer leaves both.
  EXPECT_EQ(trace, (std::vector<std::string>{"Tile.Enter", "Panel.Enter", "Tile.Exit", "Panel.Exit"}));

  Button& button = MakeButton("Button", {1000, 100});
  input.PointerMove({1050, 150});
  world.Step();
  EXPECT_EQ(button.TargetGraphic()->Tint(), button.Colors().Highlighted);
  input.PointerDown({1050, 150});
  world.Step();
  EXPECT_EQ(button.TargetGraphic()->Tint(), button.Colors().Pressed);
  input.PointerUp({1050, 150});
  // The pointer also moves off the button, so that neither the press nor the hover holds and the
  // normal tint is due.
  input.PointerMove({1500, 150});
  world.Step();
  EXPECT_EQ(button.TargetGraphic()->Tint(), button.Colors().Normal);
}

TEST_F(UIInputTest, AButtonThatDestroysItsDialogOnClickIsSafe) {
  RectTransform& dialog = Element("Dialog", {0, 0}, {800, 600});
  Button& close = MakeButton("Close", dialog, {100, 100});
  // Runs after the listener added by MakeButton, so the click is already noted when the dialog
  // goes. The button is destroyed while its own click is still being handled.
  close.OnClick().AddListener([&dialog] { Object::DestroyImmediate(&dialog.GetGameObject()); });
  Tap({150, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Close"}));
  EXPECT_EQ(GameObject::Find("Dialog"), nullptr);
  EXPECT_EQ(input.Raycast({150, 150}), nullptr);
  // Nothing is left at this point; the tap must simply pass without reaching the destroyed button.
  Tap({150, 150});
}

}  // namespace
}  // namespace hopscape
