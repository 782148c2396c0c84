#pragma once
// Everything the game registers at start-up: its scenes and its templates.

namespace hopscape::content {

/// Registers the scenes and the templates (reading the tunables on the way).
void RegisterGameContent();

}  // namespace hopscape::content
