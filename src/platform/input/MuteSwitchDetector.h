#pragma once
// MuteSwitchDetector: reports changes of the device's mute switch (true: muted). The platform
// layer of a device with such a switch calls Report; a computer has none, so there it never
// reports.

#include "platform/engine/Component.h"
#include "platform/engine/ListenerList.h"

namespace hopscape {

class MuteSwitchDetector final : public Component {
 public:
  /// Heard with the switch's new state whenever it changes.
  ListenerList<bool>& Changed() { return _changed; }
  /// The last state reported; false before any report.
  bool Muted() const { return _muted; }
  /// The platform's report of the switch; listeners hear only changes.
  void Report(bool muted) {
    if (muted == _muted) return;
    _muted = muted;
    _changed.Dispatch(muted);
  }

 private:
  ListenerList<bool> _changed;
  bool _muted = false;
};

}  // namespace hopscape
