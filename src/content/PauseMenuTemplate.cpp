/*
 * Assembles the pause menu under an inactive root and hands the pieces to its PauseMenu component,
 * which runs them afterwards. The helpers each build one kind of row (button, switch, sign-in
 * state) sized from shared width constants, and the main function stacks those rows in a vertical
 * column inside a panel parked off the left edge. Button clicks are bound to PauseMenu methods
 * once the fields are set. Panel and click blocker are left hidden, so the finished menu starts
 * closed, and the root's earlier active state is restored at the end.
 */
#include "content/PauseMenuTemplate.h"

#include <string>
#include <string_view>

#include "content/DialogParts.h"
#include "content/Looks.h"
#include "core/SupportAddresses.h"
#include "cosmetics/AudioControls.h"
#include "platform/engine/GameObject.h"
#include "platform/input/MuteSwitchDetector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/DynamicText.h"
#include "ui/GoatAvatar.h"
#include "ui/PauseMenu.h"
#include "ui/SafeArea.h"

namespace hopscape::content {

namespace {

/// Sizes in reference pixels; the panel's width is how far it slides in.
constexpr float PANEL_WIDTH = PauseMenu::OPEN_X;
// The 48 is the column's side padding, taken off twice. Change it together with the SetPadding
// call in BuildPauseMenu, or full-width rows will no longer fit the panel.
constexpr float ROW_WIDTH = PANEL_WIDTH - 2 * 48;
constexpr float TOGGLE_WIDTH = 120;
constexpr float TOGGLE_HEIGHT = 60;
constexpr float AVATAR_SIZE = 110;
/// Above the stage's and the menus' screens, below every dialog (which the support and credits
/// buttons open over it).
constexpr int SORTING_ORDER = 90;
constexpr Color BLOCKER{0.02f, 0.02f, 0.07f, 0.55f};
constexpr Color BUTTON_LABEL{0.11f, 0.09f, 0.21f, 1};
constexpr Color TRACK_OFF{0.16f, 0.14f, 0.33f, 1};
constexpr Color TRACK_ON{0.45f, 0.85f, 0.45f, 1};
constexpr Color KNOB{1, 1, 1, 1};
constexpr Color WARNING{1.0f, 0.62f, 0.35f, 1};

// With the anchors on opposite corners the size delta is a difference from the parent's size, so
// zero means exactly as large as the parent, also after the parent is resized.
void Stretch(RectTransform& rect) {
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
}

/// A full-width button of the panel on the dialogs' button art; the art's dark outline needs a
/// dark label.
Button& AddMenuButton(GameObject& column, std::string name, std::string_view label, bool primary) {
  Button& button = AddButton(column, std::move(name), label, primary ? ButtonStyle::Primary : ButtonStyle::Secondary);
  GameObject& object = button.GetGameObject();
  // Dereferenced without a check: this relies on AddButton having put a LayoutElement on the
  // button, and the Image below likewise.
  auto& size = *object.GetComponent<LayoutElement>();
  size.SetMinWidth(ROW_WIDTH);
  size.SetFlexibleHeight(0);  // the spacer below takes what is left
  if (primary) {
    auto& image = *object.GetComponent<Image>();
    // Primary buttons swap in this sprite, and the white colour removes any tint so the art shows
    // in its own colours. Secondary buttons keep the look AddButton gave them.
    image.SetSprite(LoadLook("Sprites/UI/Button"));
    image.SetColor(Color::White());
    if (Text* text = object.GetComponentInChildren<Text>()) text->SetColor(BUTTON_LABEL);
  }
  return button;
}

/// "Music  [switch]": a label and a sliding switch whose knob shows while it is on.
Toggle& AddSwitch(GameObject& column, std::string name, std::string_view label) {
  GameObject& row = CreateUIObject(name + "Row", &column.GetTransform());
  auto& line = row.AddComponent<HorizontalLayoutGroup>();
  line.SetSpacing(24);
  line.SetChildAlignment(Alignment::MiddleLeft);
  line.SetChildForceExpandWidth(false);
  line.SetChildForceExpandHeight(false);
  // The row is 12 units taller than the switch, 72 for a 60-high track, which leaves a little air
  // around it.
  row.AddComponent<LayoutElement>().SetPreferredHeight(TOGGLE_HEIGHT + 12);

  Text& caption = AddBody(row, "Label", label, DialogLook::BODY, DialogLook::BODY_SIZE);
  caption.SetAlignment(Alignment::MiddleLeft);
  // The caption takes what the switch and the 24 units of spacing leave, so caption, gap and
  // switch add up to ROW_WIDTH and the switches of different rows line up at the right.
  caption.GetGameObject().AddComponent<LayoutElement>().SetPreferredWidth(ROW_WIDTH - TOGGLE_WIDTH - 24);

  // `name` may be moved from here because the row's name was already made from it above; the move
  // has to stay the last use.
  GameObject& track = CreateUIObject(std::move(name), &row.GetTransform());
  RectTransform::Of(track)->SetSizeDelta({TOGGLE_WIDTH, TOGGLE_HEIGHT});
  auto& size = track.AddComponent<LayoutElement>();
  size.SetPreferredWidth(TOGGLE_WIDTH);
  size.SetPreferredHeight(TOGGLE_HEIGHT);
  // The off colour lies on the track itself and is permanent. The on colour is a child stretched
  // over it, so switching on covers the dark track and switching off uncovers it.
  track.AddComponent<Image>().SetColor(TRACK_OFF);
  Toggle& toggle = track.AddComponent<Toggle>();

  GameObject& on = CreateUIObject("On", &track.GetTransform());
  auto& onRect = *RectTransform::Of(on);
  Stretch(onRect);
  auto& onImage = on.AddComponent<Image>();
  onImage.SetColor(TRACK_ON);
  onImage.SetRaycastTarget(false);
  // A child of the on layer and not of the track, so it belongs to the on look.
  GameObject& knob = CreateUIObject("Knob", &on.GetTransform());
  auto& knobRect = *RectTransform::Of(knob);
  knobRect.SetAnchors({1, 0.5f}, {1, 0.5f});
  knobRect.SetPivot({1, 0.5f});
  knobRect.SetSizeDelta({TOGGLE_HEIGHT - 12, TOGGLE_HEIGHT - 12});
  // The knob is 60 - 12 = 48 units across and centred vertically, leaving 6 above and below; the
  // offset of -6 from the right edge gives it the same margin there.
  knobRect.SetAnchoredPosition({-6, 0});
  auto& knobImage = knob.AddComponent<Image>();
  knobImage.SetColor(KNOB);
  knobImage.SetRaycastTarget(false);
  // The toggle drives the on layer's image; the track's own image stays out of its control, since
  // it must remain visible in both states.
  toggle.SetCheckGraphic(&onImage);
  return toggle;
}

/// A column of the sign-in area: one of its three states.
GameObject& AddSigninPanel(GameObject& area, std::string name) {
  GameObject& panel = CreateUIObject(std::move(name), &area.GetTransform());
  auto& column = panel.AddComponent<VerticalLayoutGroup>();
  column.SetSpacing(14);
  column.SetChildAlignment(Alignment::UpperCenter);
  column.SetChildForceExpandHeight(false);
  column.SetChildForceExpandWidth(false);
  return panel;
}

/// Signing in..., signed out with the sign-in button, or signed in with the goat and the name.
void AddSigninArea(GameObject& contents, PauseMenu& menu) {
  // The three states are sibling panels in one column and are meant to be shown one at a time. The
  // menu gets a reference to each, so it can switch between them without knowing how they are laid
  // out.
  GameObject& area = CreateUIObject("SignIn", &contents.GetTransform());
  auto& column = area.AddComponent<VerticalLayoutGroup>();
  column.SetChildAlignment(Alignment::UpperCenter);
  column.SetChildForceExpandHeight(false);
  column.SetChildForceExpandWidth(false);

  GameObject& signingIn = AddSigninPanel(area, "SigningInPanel");
  AddBody(signingIn, "Message", "Signing in...", DialogLook::DIM, DialogLook::SMALL_SIZE);
  menu.SigningInPanel = signingIn;

  GameObject& signedOut = AddSigninPanel(area, "SignedOutPanel");
  Text& why = AddBody(signedOut, "Message", "Sign in to keep your level and best score on every device.", DialogLook::DIM,
                      DialogLook::SMALL_SIZE);
  // A fixed preferred width makes this long sentence wrap within the row instead of asking for the
  // width of a single line.
  why.GetGameObject().AddComponent<LayoutElement>().SetPreferredWidth(ROW_WIDTH);
  menu.SigninButton = AddMenuButton(signedOut, "SigninButton", "Sign in", true);
  Bind(*menu.SigninButton, menu, &PauseMenu::Button_SignIn);
  menu.SignedOutPanel = signedOut;

  GameObject& signedIn = CreateUIObject("SignedInPanel", &area.GetTransform());
  auto& row = signedIn.AddComponent<HorizontalLayoutGroup>();
  row.SetSpacing(20);
  row.SetChildAlignment(Alignment::MiddleLeft);
  row.SetChildForceExpandWidth(false);
  row.SetChildForceExpandHeight(false);
  GameObject& goat = CreateUIObject("Avatar", &signedIn.GetTransform());
  RectTransform::Of(goat)->SetSizeDelta({AVATAR_SIZE, AVATAR_SIZE});
  auto& goatSize = goat.AddComponent<LayoutElement>();
  goatSize.SetPreferredWidth(AVATAR_SIZE);
  goatSize.SetPreferredHeight(AVATAR_SIZE);
  auto& avatar = goat.AddComponent<GoatAvatar>();
  // The picture is on the same object as the avatar component and has to be assigned by hand, as
  // does the function that maps a skin to a sprite.
  avatar.Image = goat.AddComponent<Image>();
  avatar.Image->SetRaycastTarget(false);
  // Every player skin wears the goat's one sheet for now.
  avatar.SpriteOfSkin = [](const std::string&) { return LoadLook("Sprites/Goat/Run1"); };
  menu.Avatar = avatar;
  Text& name = AddBody(signedIn, "SignedInText", "", DialogLook::BODY, DialogLook::SMALL_SIZE);
  name.SetAlignment(Alignment::MiddleLeft);
  // The avatar's 110 units and the spacing of 20 come off the row width, so picture and name
  // together fill it exactly.
  name.GetGameObject().AddComponent<LayoutElement>().SetPreferredWidth(ROW_WIDTH - AVATAR_SIZE - 20);
  auto& nameText = name.GetGameObject().AddComponent<DynamicText>();
  nameText.TemplateText = "Signed in as\n{DisplayName}";
  menu.SignedInText = nameText;
  menu.SignedInPanel = signedIn;

  // Signing in is the state left showing until the menu decides between the other two.
  signedOut.SetActive(false);
  signedIn.SetActive(false);
}

}  // namespace

void BuildPauseMenu(GameObject& root) {
  // Built asleep: the menu wakes up with its fields set.
  const bool wasActive = root.ActiveSelf();
  root.SetActive(false);
  // Has to happen before the children are made, since each of them takes the root's transform as
  // its parent.
  root.ReplaceTransform<RectTransform>();
  root.AddComponent<Canvas>().SetSortingOrder(SORTING_ORDER);
  auto& menu = root.AddComponent<PauseMenu>();

  GameObject& blocker = CreateUIObject("ClickBlocker", &root.GetTransform());
  // The blocker hangs from the root and not from the safe area, so it also covers the screen
  // margins that the safe area keeps clear of content.
  Stretch(*RectTransform::Of(blocker));
  blocker.AddComponent<Image>().SetColor(BLOCKER);  // catches the pointer while the panel is open
  menu.ClickBlocker = blocker;

  GameObject& safe = CreateUIObject("SafeArea", &root.GetTransform());
  Stretch(*RectTransform::Of(safe));
  menu.SafeArea = safe.AddComponent<SafeArea>();

  GameObject& contents = CreateUIObject("Contents", &safe.GetTransform());
  auto& panel = *RectTransform::Of(contents);
  panel.SetAnchors({0, 0}, {0, 1});
  // The pivot is the panel's right edge and the anchor the left edge of the safe area. At x = 0
  // the panel therefore lies just outside on the left, and at x = PANEL_WIDTH, which equals
  // PauseMenu::OPEN_X, its left edge meets the anchor and it is fully in view.
  panel.SetPivot({1, 0.5f});
  // The vertical anchors span the parent, so a height of 0 here means full height, not a flat
  // panel.
  panel.SetSizeDelta({PANEL_WIDTH, 0});
  auto& art = contents.AddComponent<Image>();
  art.SetSprite(LoadLook("Sprites/UI/PausePanel"));
  auto& column = contents.AddComponent<VerticalLayoutGroup>();
  column.SetPadding({48, 48, 64, 48});
  column.SetSpacing(26);
  column.SetChildAlignment(Alignment::UpperCenter);
  // Without this the column would spread spare height over the rows; it is meant to go to the
  // spacer near the bottom.
  column.SetChildForceExpandHeight(false);
  column.SetChildForceExpandWidth(false);
  menu.Contents = contents;

  AddTitle(contents, "Title", "Paused");
  AddSigninArea(contents, menu);
  Text& muted = AddBody(contents, "MuteWarning", "Your device is muted: turn the sound on to hear the game.", WARNING,
                        DialogLook::SMALL_SIZE);
  menu.MuteWarning = muted.GetGameObject();

  GameObject& audio = CreateUIObject("AudioControls", &contents.GetTransform());
  auto& audioColumn = audio.AddComponent<VerticalLayoutGroup>();
  audioColumn.SetSpacing(12);
  audioColumn.SetChildForceExpandHeight(false);
  auto& controls = audio.AddComponent<AudioControls>();
  controls.MusicToggle = AddSwitch(audio, "MusicToggle", "Music");
  controls.FxToggle = AddSwitch(audio, "FxToggle", "Sound effects");

  // Continue and Okay are both created active, and this function does not choose between them; the
  // menu holds both and can hide the one that does not apply.
  menu.ContinueButton = AddMenuButton(contents, "ContinueButton", "Continue", true);
  menu.OkayButton = AddMenuButton(contents, "OkayButton", "Okay", true);
  menu.ExitToMenuButton = AddMenuButton(contents, "ExitToMenuButton", "Exit to menu", false);
  Button& support = AddMenuButton(contents, "SupportButton", "Support", false);
  menu.SupportButton = support;
  // Nowhere to send the player: no button rather than a dead one.
  support.GetGameObject().SetActive(SupportAddresses::ContactSet());
  // Not stored in the menu: its click is bound below and nothing else refers to it.
  Button& credits = AddMenuButton(contents, "CreditsButton", "Credits", false);
  // Takes the height the rows leave, so the buttons keep theirs.
  CreateUIObject("Spacer", &contents.GetTransform()).AddComponent<LayoutElement>().SetFlexibleHeight(1);

  Bind(*menu.ContinueButton, menu, &PauseMenu::Button_Continue);
  Bind(*menu.OkayButton, menu, &PauseMenu::Button_Okay);
  Bind(*menu.ExitToMenuButton, menu, &PauseMenu::Button_ExitToMenu);
  Bind(support, menu, &PauseMenu::Button_Support);
  Bind(credits, menu, &PauseMenu::Button_Credits);

  menu.MuteSwitchDetector = root.AddComponent<MuteSwitchDetector>();
  // Hidden separately from the root, so that activating the root wakes the component without
  // opening the panel or blocking the screen beneath.
  contents.SetActive(false);
  blocker.SetActive(false);
  // Must stay the last step. If the root was active on entry the menu comes alive here with its
  // references in place; if it was not, it stays asleep until someone activates it.
  root.SetActive(wasActive);
}

}  // namespace hopscape::content
