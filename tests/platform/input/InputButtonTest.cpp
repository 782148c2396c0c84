/*
 * Drives a button through scripted press and release edges and checks the state it shows frame by
 * frame. Press and Release queue edges, Advance takes one of them per frame, and State then
 * answers until the next Advance. The second test covers switching the button off, where the state
 * drops at once and edges from that time are not kept.
 */
#include "platform/input/InputButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hopscape {
namespace {

char Letter(ButtonState s) {
  switch (s) {
    case ButtonState::Off: return 'O';
    case ButtonState::JustPressed: return 'P';
    case ButtonState::Held: return 'H';
    case ButtonState::JustReleased: return 'R';
  }
  return '?';
}

TEST(InputButtonTest, EachFrameTakesOneEdgeSoEveryPressShowsForOneFrame) {
  struct Case {
    const char* label;
    std::vector<std::string> frames;  // before each frame: p = press, r = release
    std::string states;               // O off, P just pressed, H held, R just released
  };
  // In the row with two taps the first Advance takes the first press and the other three edges
  // wait, so the four edges need four frames, PRPR, before O.
  const Case cases[] = {
      {"hold", {"p", "", "", "r", ""}, "PHHRO"},
      {"a tap inside one frame", {"pr", "", ""}, "PRO"},
      {"two taps inside one frame", {"prpr", "", "", "", ""}, "PRPRO"},
      {"pressed again as it is released", {"p", "r", "p", ""}, "PRPH"},
      {"a press while held is ignored", {"p", "p", "r", ""}, "PHRO"},
      {"a release while up is ignored", {"r", "", "p"}, "OOP"},
      {"a burst keeps its first eight edges", {"prprprprprprprprprpr", "", "", "", "", "", "", "", ""}, "PRPRPRPRO"},
  };
  for (const Case& c : cases) {
    InputButton button;
    std::string seen;
    for (const std::string& edges : c.frames) {
      for (char e : edges) e == 'p' ? button.Press() : button.Release();
      button.Advance();
      seen += Letter(button.State());
    }
    EXPECT_EQ(seen, c.states) << c.label;
  }
}

TEST(InputButtonTest, SwitchedOffItReadsOffAndTakesNoPresses) {
  InputButton button;
  button.Press();
  button.Advance();
  button.Advance();
  ASSERT_TRUE(button.Held());
  button.SetAccepting(false);
  EXPECT_EQ(button.State(), ButtonState::Off) << "at once, not at the next frame";
  button.Release();
  // Made while the button is off, so it must leave nothing behind that could show up once
  // accepting is switched on again.
  button.Press();
  button.Advance();
  EXPECT_EQ(button.State(), ButtonState::Off);
  button.SetAccepting(true);
  button.Advance();
  EXPECT_EQ(button.State(), ButtonState::Off) << "a button still down from before needs a new press";
  button.Press();
  button.Advance();
  EXPECT_TRUE(button.JustPressed());
  EXPECT_TRUE(button.IsDown());
}

}  // namespace
}  // namespace hopscape
