/*
 * Supplies the building blocks of the dialogs and gives them their shared look. A dialog starts
 * with MakeDialogRoot, then gets a panel, and texts, pictures and button rows are stacked in that
 * panel's column. Buttons look up through their parents for the root's DialogKeys to sign up for
 * the confirm and back keys, so the root has to be prepared before buttons are added.
 */
#include "content/DialogParts.h"

#include "content/Looks.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/DialogKeys.h"
#include "ui/PressButton.h"

namespace hopscape::content {

using namespace DialogLook;

// Call this first: it replaces the root's transform, and the panel is then parented to the new
// one.
void MakeDialogRoot(GameObject& root) {
  root.ReplaceTransform<RectTransform>();
  root.AddComponent<Canvas>();
  root.AddComponent<Image>().SetColor(BACKDROP);
  root.AddComponent<DialogKeys>();
}

GameObject& AddPanel(GameObject& root) {
  GameObject& panel = CreateUIObject("Panel", &root.GetTransform());
  auto& rect = *RectTransform::Of(panel);
  // The height of 0 is only a start; the fitter below sets it from the rows. Four rows, for
  // example, add 52 + 52 padding and 3 x 28 spacing, 188 in all, to their own heights.
  rect.SetSizeDelta({PANEL_WIDTH, 0});
  // A little below the middle: the moon in the sky's upper corner stays in view above it.
  rect.SetAnchoredPosition({0, -30});
  panel.AddComponent<Image>().SetSprite(LoadLook(PANEL_ART));
  auto& column = panel.AddComponent<VerticalLayoutGroup>();
  column.SetPadding({56, 56, 52, 52});
  column.SetSpacing(28);
  column.SetChildAlignment(Alignment::UpperCenter);
  column.SetChildForceExpandHeight(false);
  panel.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  return panel;
}

namespace {
Text& AddText(GameObject& parent, std::string name, std::string_view content, const Color& color, float size,
              FontStyle style) {
  GameObject& object = CreateUIObject(std::move(name), &parent.GetTransform());
  Text& text = object.AddComponent<Text>();
  text.SetText(std::string(content));
  text.SetColor(color);
  text.SetFontSize(size);
  text.SetFontStyle(style);
  text.SetAlignment(Alignment::MiddleCenter);
  // Text lets the pointer through, so a label doesn't take the click from the button under it.
  text.SetRaycastTarget(false);
  return text;
}
}  // namespace

Text& AddTitle(GameObject& panel, std::string name, std::string_view text) {
  return AddText(panel, std::move(name), text, TITLE, TITLE_SIZE, FontStyle::Bold);
}

Text& AddBody(GameObject& panel, std::string name, std::string_view text, const Color& color, float size) {
  return AddText(panel, std::move(name), text, color, size, FontStyle::Normal);
}

GameObject& AddPicture(GameObject& panel, std::string name, std::string_view sprite) {
  GameObject& object = CreateUIObject(std::move(name), &panel.GetTransform());
  const SpriteHandle art = LoadLook(sprite);
  object.AddComponent<Image>().SetSprite(art);
  // The column lays its children out by preferred size, so the art's own area is passed on as
  // that.
  auto& size = object.AddComponent<LayoutElement>();
  size.SetPreferredWidth(art->Area().width);
  size.SetPreferredHeight(art->Area().height);
  return object;
}

GameObject& AddButtonRow(GameObject& panel) {
  GameObject& row = CreateUIObject("Buttons", &panel.GetTransform());
  auto& line = row.AddComponent<HorizontalLayoutGroup>();
  line.SetSpacing(BUTTON_SPACING);
  line.SetChildAlignment(Alignment::MiddleCenter);
  line.SetChildForceExpandWidth(false);
  line.SetChildForceExpandHeight(false);
  // A little air above the buttons, apart from the text.
  line.SetPadding({0, 0, 12, 0});
  return row;
}

// Builds the face, the layout that fits it to the label, the click target and the pressed look,
// then signs a primary button up for the confirm key.
Button& AddButton(GameObject& row, std::string name, std::string_view text, ButtonStyle style, Text** label) {
  GameObject& object = CreateUIObject(std::move(name), &row.GetTransform());
  const bool primary = style == ButtonStyle::Primary;
  Image& face = object.AddComponent<Image>();
  face.SetSprite(LoadLook(primary ? PRIMARY_ART : SECONDARY_ART));
  // The label sets the width, so a long label widens its button instead of spilling out.
  auto& fit = object.AddComponent<HorizontalLayoutGroup>();
  fit.SetPadding({BUTTON_PADDING, BUTTON_PADDING, 0, 0});
  fit.SetChildForceExpandWidth(false);
  fit.SetChildAlignment(Alignment::MiddleCenter);
  auto& size = object.AddComponent<LayoutElement>();
  // A label 150 wide needs 150 + 2 x 36 = 222, so the minimum of 280 holds; one 250 wide makes the
  // button 322. Three buttons at the minimum take 3 x 280 + 2 x 24 = 888 of the panel's 1040 - 112
  // = 928.
  size.SetMinWidth(BUTTON_WIDTH);
  size.SetPreferredHeight(BUTTON_HEIGHT);
  Button& button = object.AddComponent<Button>();

  Text& caption = AddText(object, "Label", text, primary ? PRIMARY_LABEL : LABEL, LABEL_SIZE,
                          FontStyle::Bold);
  caption.SetWrap(false);
  if (label) *label = &caption;
  // Pressed, it darkens and its face sinks into its rim.
  button.SetColors(ColorBlock{.Normal = Color::White(), .Highlighted = {1.0f, 0.97f, 0.9f, 1}, .Pressed = {0.8f, 0.76f, 0.86f, 1}});
  auto& press = object.AddComponent<PressButton>();
  press.Face = &face;
  // Read back from the face, so the face must have its sprite by now.
  press.NormalArt = face.GetSprite();
  press.PressedArt = LoadLook(primary ? PRIMARY_PRESSED_ART : SECONDARY_PRESSED_ART);
  // The first main button is the confirm key's.
  if (DialogKeys* keys = row.GetComponentInParent<DialogKeys>(); keys != nullptr && style == ButtonStyle::Primary && !keys->Main)
    keys->Main = &button;
  return button;
}

void MarkBackButton(Button& button) {
  // A later call replaces the earlier choice, whereas the confirm key stays with the first primary
  // button. Without a DialogKeys above the button nothing happens.
  if (DialogKeys* keys = button.GetGameObject().GetComponentInParent<DialogKeys>()) keys->Back = &button;
}

}  // namespace hopscape::content
