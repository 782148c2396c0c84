/*
 * Opens a link and clears its one-time marker. The stored key's presence, not its value, decides
 * in Start whether the marker shows.
 */
#include "ui/BadgeHandler.h"

#include "backend/AnalyticsEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/UrlOpener.h"
#include "platform/tasks/Awaitables.h"
#include "ui/Badge.h"

namespace hopscape {

void BadgeHandler::Start() {
  if (hopscape::Badge* badge = Badge.Get()) badge->SetCount(Settings::Store().HasKey(InternalKey()) ? 0 : 1);
}

void BadgeHandler::GotoUrl() {
  hopscape::Badge* badge = Badge.Get();
  // Read before the marker is cleared, because it also picks the link. Without a badge object the
  // key is never written.
  const bool shown = badge != nullptr && badge->Visible();
  AnalyticsEvent("MenuUI_TinloomClick").AddBool("badge", shown).Send();
  if (shown) {
    badge->SetCount(0);
    Settings::Store().SetInt(InternalKey(), 1);
  }
  StartCoroutine([this, url = shown ? BadgeUrl : NoBadgeUrl] { return Follow(url); });
}

Task<void> BadgeHandler::Follow(std::string url) {
  co_await NextFrame();
  UrlOpener::Open(url);
}

}  // namespace hopscape
