/*
 * Builds the shop scene, a display of the equipped look for the kinds listed in one table. The
 * scene builder sets up the canvas and controller, then the title, note and a centred grid of
 * cards, and last the back button, which both the click handler and the key shortcuts use. The
 * cards read the equipped looks while the scene is built and have no click handlers.
 */
#include "content/ShopScene.h"

#include <string>

#include "content/ScreenParts.h"
#include "cosmetics/Cosmetics.h"
#include "cosmetics/CosmeticType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/KeyShortcuts.h"
#include "ui/SceneNames.h"
#include "ui/ShopController.h"

namespace hopscape::content {

namespace {

using namespace ScreenLook;

struct Kind {
  CosmeticType Type;
  const char* Picture;  ///< what the classic look of the kind is drawn as
};

// The order here is the order on screen, three cards to a row, the first three on top.
constexpr Kind KINDS[] = {
    {CosmeticType::PlayerSkin, "Sprites/Goat/Run1"},        {CosmeticType::PlayerTrail, "Sprites/UI/GemShine"},
    {CosmeticType::EnemySkin, "Sprites/Creeps/Pea/Walk1"},  {CosmeticType::Background, "Sprites/Stage/Moon"},
    {CosmeticType::GemSkin, "Sprites/Pickups/Gem"},         {CosmeticType::Music, "Sprites/UI/Note"},
};

void AddLookCard(RectTransform& parent, const Kind& kind, int index) {
  // Columns lie at -440, 0 and 440, so cards 400 wide leave gaps of 40; rows 340 apart leave 30
  // between cards 310 high. There is room for six: a seventh, index 6, would land on the card with
  // index 3.
  const float x = -440 + 440 * static_cast<float>(index % 3);
  const float y = index < 3 ? 170 : -170;
  Image& card = AddPanel(parent, std::string(CosmeticTypeName(kind.Type)), {0.5f, 0.5f}, {x, y}, {400, 310});
  card.SetRaycastTarget(false);
  RectTransform& rect = *RectTransform::Of(card.GetGameObject());
  Text& name = AddText(rect, "Kind", ShopController::KindName(kind.Type), 34, DIM, Alignment::MiddleCenter, FontStyle::Bold);
  Place(name.GetGameObject(), {0.5f, 1}, {0, -16}, {380, 50});
  AddPicture(rect, "Picture", kind.Picture, {0.5f, 0.5f}, {0, 4}, {150, 150});
  Text& look = AddText(rect, "Look", Cosmetics::GetEquippedResource(kind.Type), 40, GOLD, Alignment::MiddleCenter,
                       FontStyle::Bold);
  // The look's name is data, so rich text is off and characters that look like markup are shown as
  // they are.
  look.SetRichText(false);
  Place(look.GetGameObject(), {0.5f, 0}, {0, 16}, {380, 56});
}

void BuildShop(Scene&) {
  RectTransform& canvas = BuildScreenCanvas();
  // Placed on the canvas object, so the controller lives as long as the screen and exists before
  // the back button is connected to it.
  auto& shop = canvas.GetGameObject().AddComponent<ShopController>();
  Text& title = AddTitleText(canvas, "Title", "Shop", 96);
  Place(title.GetGameObject(), {0.5f, 1}, {0, -36}, {900, 120});
  Text& note = AddText(canvas, "Note", "The looks you wear. New ones arrive with future updates.", BODY_SIZE, TEXT);
  Place(note.GetGameObject(), {0.5f, 1}, {0, -160}, {1400, 60});
  RectTransform& looks = *RectTransform::Of(AddElement(canvas, "Looks", {0.5f, 0.5f}, {0, -70}, {1360, 680}));
  int index = 0;
  // The index follows the table and decides the card's cell.
  for (const Kind& kind : KINDS) AddLookCard(looks, kind, index++);
  Button& back = AddScreenButton(canvas, "BackButton", "Menu", ScreenButtonStyle::Flat, {0, 1}, {40, -40}, {240, 100});
  OnClick(back, shop, &ShopController::Back);
  // Handing over the button itself ties the shortcut to the same button the pointer uses.
  canvas.GetGameObject().AddComponent<KeyShortcuts>().BackButton = &back;
}

}  // namespace

// Registers just the builder; the screen is put together when the builder is run for a scene.
void RegisterShopScene() { SceneManager::Register(std::string(SceneNames::SHOP), BuildShop); }

}  // namespace hopscape::content
