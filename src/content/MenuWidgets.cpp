/*
 * Builds small composite widgets for the menu screens: each function creates the objects, adds the
 * component that will drive them, fills its pointers and returns a reference to it. The caller
 * receives a widget showing placeholders and passes the component to whatever supplies the data.
 * The score card builds on the avatar. The images made here turn off raycasts so that decoration
 * does not catch pointer input meant for a button.
 */
#include "content/MenuWidgets.h"

#include "content/ScreenParts.h"
#include "core/ResourceCache.h"
#include "core/Svc.h"
#include "platform/render/Sprite.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/Badge.h"
#include "ui/DareAvatar.h"
#include "ui/HighScoreCard.h"

namespace hopscape::content {

using namespace ScreenLook;

// The tint and the goat are separate images, parent and child, so the component can change the
// background colour and the picture independently.
DareAvatar& AddAvatar(RectTransform& parent, Vector2 anchor, Vector2 position, float size) {
  GameObject& object = AddElement(parent, "Avatar", anchor, position, {size, size});
  auto& avatar = object.AddComponent<DareAvatar>();
  Image& background = object.AddComponent<Image>();
  background.SetRaycastTarget(false);
  avatar.Background = &background;
  avatar.BackgroundColors = {{0.33f, 0.27f, 0.62f, 1}, {0.20f, 0.42f, 0.58f, 1}, {0.55f, 0.30f, 0.50f, 1},
                             {0.25f, 0.48f, 0.38f, 1}, {0.58f, 0.42f, 0.22f, 1}, {0.38f, 0.38f, 0.46f, 1}};
  GameObject& goat = AddFill(*RectTransform::Of(object), "Goat");
  // The inset grows with the widget: a size of 120 takes 14.4 units off each axis and 150 takes
  // 18, so the tinted border keeps its proportion.
  RectTransform::Of(goat)->SetSizeDelta({-size * 0.12f, -size * 0.12f});
  Image& picture = goat.AddComponent<Image>();
  picture.SetRaycastTarget(false);
  avatar.Avatar = &picture;
  return avatar;
}

HighScoreCard& AddHighScoreCard(RectTransform& parent, std::string name, std::string_view heading, Vector2 anchor,
                                Vector2 position, Text** headingText) {
  Image& panel = AddPanel(parent, std::move(name), anchor, position, {580, 386});
  panel.SetRaycastTarget(false);
  RectTransform& rect = *RectTransform::Of(panel.GetGameObject());
  auto& card = panel.GetGameObject().AddComponent<HighScoreCard>();
  Text& title = AddText(rect, "Heading", heading, 40, GOLD, Alignment::MiddleCenter, FontStyle::Bold);
  Place(title.GetGameObject(), {0.5f, 1}, {0, -26}, {540, 60});
  // Lets a caller attach something to the heading, such as a text template; passing null means the
  // heading stays as given.
  if (headingText != nullptr) *headingText = &title;
  card.Avatar = &AddAvatar(rect, {0.5f, 0.5f}, {0, 12}, 150);
  Text& player = AddText(rect, "Name", "??", 42, TEXT, Alignment::MiddleCenter, FontStyle::Bold);
  // Names are shown literally and on one line, for the same reasons as on any label fed with
  // player data: markup stays text and the fixed-height row is kept.
  player.SetRichText(false);
  player.SetWrap(false);
  Place(player.GetGameObject(), {0.5f, 0}, {0, 84}, {540, 56});
  card.Name = &player;
  Text& score = AddText(rect, "Score", "??", 44, GOLD, Alignment::MiddleCenter, FontStyle::Bold);
  score.SetOutlineColor(OUTLINE);
  score.SetOutlineWidth(3);
  Place(score.GetGameObject(), {0.5f, 0}, {0, 30}, {540, 56});
  card.Score = &score;
  return card;
}

// Anchored to the button's upper right corner and shifted outward by 18 units on both axes, so the
// bubble overhangs the edge instead of covering the label.
Badge& AddBadge(RectTransform& button) {
  GameObject& object = AddElement(button, "Badge", {1, 1}, {18, 18}, {60, 60});
  Image& bubble = object.AddComponent<Image>();
  bubble.SetSprite(Svc::Get<ResourceCache>().GetResource<Sprite>("Sprites/UI/Badge"));
  bubble.SetRaycastTarget(false);
  auto& badge = object.AddComponent<Badge>();
  Text& count = AddText(*RectTransform::Of(object), "Count", "1", 34, TEXT, Alignment::MiddleCenter, FontStyle::Bold);
  count.SetWrap(false);
  RectTransform::Of(count.GetGameObject())->SetAnchors({0, 0}, {1, 1});
  RectTransform::Of(count.GetGameObject())->SetSizeDelta({0, 0});
  badge.Text = &count;
  // Switched off last, once the component has its text. Whoever holds the returned reference has
  // to activate the object to show it.
  object.SetActive(false);
  return badge;
}

}  // namespace hopscape::content
