#pragma once
// RateGameUIController: the rating prompt's panel: review, never, or later. Each button tells the
// rating service and closes the panel, which answers the round-end flow waiting on it.

#include "ui/AsyncDialog.h"

namespace hopscape {

class RateGameUIController final : public AsyncDialog {
 public:
  void UserSelectReview();
  void UserSelectNever();
  void UserSelectLater();

 protected:
  void Start() override;
};

}  // namespace hopscape
