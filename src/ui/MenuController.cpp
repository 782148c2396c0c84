/*
 * Takes the main menu's buttons to their scenes or to the settings panel, sending an analytics
 * event before each.
 */
#include "ui/MenuController.h"

#include "backend/AnalyticsEvent.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "ui/ISettingsPanel.h"
#include "ui/SceneNames.h"

namespace hopscape {

Component* MenuController::FindSettingsPanel() {
  // ISettingsPanel is not itself a Component, so the search goes over components and casts
  // sideways; the first match wins.
  for (Component* component : Object::FindObjectsOfType<Component>())
    if (dynamic_cast<ISettingsPanel*>(component) != nullptr) return component;
  return nullptr;
}

void MenuController::ViewPauseMenu() {
  AnalyticsEvent("MenuUI_SettingsClick").Send();
  // An unset panel gives null from the cast as well, and so ends in the warning.
  if (auto* panel = dynamic_cast<ISettingsPanel*>(SettingsPanel.Get()))
    panel->Pause();
  else
    Log::Warning("MenuController: no settings panel to open");
}

void MenuController::ViewLeaderboard() {
  AnalyticsEvent("MenuUI_ViewLoaderboardClick").Send();
  SceneNames::Load(SceneNames::LEADERBOARD);
}

void MenuController::ViewShop() {
  AnalyticsEvent("MenuUI_HopShopClick").Send();
  Log::Info("Loading scene: Shop");
  SceneNames::Load(SceneNames::SHOP);
}

void MenuController::PlayNow() {
  AnalyticsEvent("MenuUI_PlayNowClick").Send();
  SceneNames::Load(SceneNames::MAIN);
}

}  // namespace hopscape
