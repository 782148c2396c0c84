#pragma once
// DialogCue: the --show-dialog switch: opens the named dialog ("SupportDialog") over the stage
// once the game is up, so a screenshot can show it.

#include <string>
#include <utility>

namespace hopscape {

class DialogCue {
 public:
  /// Game seconds after which the dialog opens: the first scene is up by then.
  static constexpr double AT_SECONDS = 0.5;

  /// `name`: the dialog's name; empty: none.
  explicit DialogCue(std::string name) : _name(std::move(name)) {}

  /// Opens the dialog once `gameTime` has reached AT_SECONDS (once); a dialog without a template
  /// is logged as an error by the dialogs and nothing opens.
  void Check(double gameTime);

 private:
  std::string _name;
};

}  // namespace hopscape
