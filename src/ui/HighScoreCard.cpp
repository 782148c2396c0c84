/*
 * Fills or blanks one player card, skipping parts that are not set. The party effect is looked up
 * once in Awake, and both methods then switch it to match whether the card shows someone.
 */
#include "ui/HighScoreCard.h"

#include "pickups/PartyMode.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Scores.h"
#include "ui/DareAvatar.h"
#include "ui/PlayerNames.h"

namespace hopscape {

void HighScoreCard::Awake() { _partyMode = GetGameObject().GetComponentInChildren<PartyMode>(true); }

void HighScoreCard::SetModel(const PlayerLeaderboardEntry& entry, const std::string& skinStatName) {
  // The profile's name wins; the entry's own name is used only when there is no profile.
  const std::string& name = entry.Profile ? entry.Profile->DisplayName : entry.DisplayName;
  if (Name) Name->SetText(PlayerNames::ForDisplay(name, UNNAMED));
  if (Score) Score->SetText(std::to_string(Scores::MStoS(entry.StatValue)) + " seconds");
  if (DareAvatar* avatar = Avatar.Get()) {
    // Undoes the hiding done by EmptyOut, before the load starts.
    if (avatar->Avatar) avatar->Avatar->GetGameObject().SetActive(true);
    avatar->SetProfile(entry.Profile, skinStatName);
    avatar->Load();
  }
  if (PartyMode* party = _partyMode.Get()) party->SetEnabled(true);
}

void HighScoreCard::EmptyOut() {
  if (Name) Name->SetText("??");
  if (Score) Score->SetText("??");
  if (DareAvatar* avatar = Avatar.Get())
    if (avatar->Avatar) avatar->Avatar->GetGameObject().SetActive(false);
  if (PartyMode* party = _partyMode.Get()) party->SetEnabled(false);
}

}  // namespace hopscape
