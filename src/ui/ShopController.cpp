/*
 * Leads back to the menu and names the kinds of cosmetics: the player skin has a fixed word, the
 * others are translated under "ItemClass".
 */
#include "ui/ShopController.h"

#include "core/Svc.h"
#include "ui/I18n.h"
#include "ui/SceneNames.h"

namespace hopscape {

void ShopController::Back() { SceneNames::Load(SceneNames::MENU); }

std::string ShopController::KindName(CosmeticType type) {
  switch (type) {
    case CosmeticType::PlayerSkin: return "Goat";
    case CosmeticType::PlayerTrail: return Svc::Get<I18n>().Translate("ItemClass", "PlayerTrail", false);
    case CosmeticType::EnemySkin: return Svc::Get<I18n>().Translate("ItemClass", "EnemySkin", false);
    case CosmeticType::Background: return Svc::Get<I18n>().Translate("ItemClass", "Background", false);
    case CosmeticType::GemSkin: return Svc::Get<I18n>().Translate("ItemClass", "GemSkin", false);
    case CosmeticType::Music: return Svc::Get<I18n>().Translate("ItemClass", "Music", false);
  }
  // Reached only by a value outside the listed kinds. With no default in the switch, compilers can
  // warn when a new kind lacks its case.
  return "Look";
}

}  // namespace hopscape
