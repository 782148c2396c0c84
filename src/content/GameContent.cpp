#include "content/GameContent.h"

#include "content/ActorTemplates.h"
#include "content/AnnouncerTemplates.h"
#include "content/CoreScenes.h"

namespace hopscape::content {

void RegisterGameContent() {
  RegisterCoreScenes();
  RegisterActorTemplates();
  RegisterAnnouncerTemplates();
}

}  // namespace hopscape::content
