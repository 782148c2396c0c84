/*
 * Gathers the game's scene and template registrations behind a single call, so a new scene or
 * template group needs its line here as well as its own register function.
 */
#include "content/GameContent.h"

#include "content/ActorTemplates.h"
#include "content/AnnouncerTemplates.h"
#include "content/CoreScenes.h"
#include "content/DialogTemplates.h"
#include "content/LeaderboardScene.h"
#include "content/MainScene.h"
#include "content/MemeScene.h"
#include "content/MenuScene.h"
#include "content/PickupTemplates.h"
#include "content/RoundEndTemplates.h"
#include "content/ShopScene.h"
#include "content/StatsScene.h"
#include "content/SocialTemplates.h"

namespace hopscape::content {

// Call this before StartGame, which looks the first scene up by name and reports an error if it
// isn't registered.
void RegisterGameContent() {
  RegisterCoreScenes();
  RegisterActorTemplates();
  RegisterPickupTemplates();
  RegisterAnnouncerTemplates();
  RegisterDialogTemplates();
  RegisterRoundEndTemplates();
  RegisterSocialTemplates();
  RegisterMainScene();
  RegisterMemeScene();
  RegisterMenuScene();
  RegisterLeaderboardScene();
  RegisterStatsScene();
  RegisterShopScene();
}

}  // namespace hopscape::content
