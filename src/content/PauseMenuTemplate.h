#pragma once

namespace hopscape {
class GameObject;
}

namespace hopscape::content {

/// Builds the pause menu on `root` (an object of the persistent scene): a full-screen canvas
/// over the screens with its click blocker, and the panel that slides in from the left with the
/// audio switches, the mute warning and the buttons.
void BuildPauseMenu(GameObject& root);

}  // namespace hopscape::content
