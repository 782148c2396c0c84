#pragma once
// The round-end screens: "Dialogs/GameOverDialog/GameOverDialog" and
// "Dialogs/HighScoreDialog/HighScoreDialog".

namespace hopscape::content {

void RegisterRoundEndTemplates();

}  // namespace hopscape::content
