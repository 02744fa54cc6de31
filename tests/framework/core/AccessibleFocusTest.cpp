// When a described client area reports the accessible focus: sequences of
// descriptions, keyboard focus moves and activations, and the reports they
// must give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccessibleFocus.h"

namespace {

using Report = fw::AccessibleFocus::Report;

const HWND kWindow = reinterpret_cast<HWND>(0x100);
const HWND kFirstButton = reinterpret_cast<HWND>(0x101);
const HWND kSecondButton = reinterpret_cast<HWND>(0x102);

struct Event {
  // A description (takesFocus) with the keyboard focus at `focus`, or, with
  // `activated`, an activation of the window.
  bool takesFocus;
  HWND focus;
  Report report;
  bool activated = false;
};

struct Case {
  const char* name;
  std::vector<Event> events;
};

TEST(AccessibleFocusTest, ReportsTheFocusOnceAndAgainWhenTheSystemMovedIt) {
  const Case cases[] = {
      {"descriptions without editing keys never report",
       {{false, kFirstButton, Report::None}, {false, kFirstButton, Report::None}}},
      {"taken once, kept while the keys edit",
       {{true, kFirstButton, Report::ToClientArea},
        {true, kFirstButton, Report::None},
        {true, kFirstButton, Report::None}}},
      {"given back once",
       {{true, kFirstButton, Report::ToClientArea},
        {false, kFirstButton, Report::Back},
        {false, kFirstButton, Report::None},
        {true, kFirstButton, Report::ToClientArea}}},
      {"taken again after the keyboard focus moved",
       {{true, kFirstButton, Report::ToClientArea},
        {true, kSecondButton, Report::ToClientArea},
        {true, kSecondButton, Report::None},
        {false, kSecondButton, Report::Back}}},
      {"taken again after an activation",
       {{true, kFirstButton, Report::ToClientArea},
        {false, nullptr, Report::None, true},
        {true, kFirstButton, Report::ToClientArea}}},
      {"nothing to give back after an activation",
       {{true, kFirstButton, Report::ToClientArea},
        {false, nullptr, Report::None, true},
        {false, kFirstButton, Report::None}}},
      {"a window without a focused control takes it on itself",
       {{true, kWindow, Report::ToClientArea}, {true, kWindow, Report::None}, {false, kWindow, Report::Back}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fw::AccessibleFocus focus;
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      SCOPED_TRACE("event " + std::to_string(i));
      const Event& event = c.events[i];
      if (event.activated) {
        focus.Activated();
        EXPECT_FALSE(focus.Has(kFirstButton));
        continue;
      }
      EXPECT_EQ(focus.Describe(event.takesFocus, event.focus), event.report);
      EXPECT_EQ(focus.Has(event.focus), event.takesFocus);
    }
  }
}

// The system moves the keyboard focus without a description: the client
// area has lost the accessible focus to the control the keys go to now.
TEST(AccessibleFocusTest, HasItOnlyWhereTheKeyboardFocusWasWhenReported) {
  fw::AccessibleFocus focus;
  focus.Describe(true, kFirstButton);
  EXPECT_TRUE(focus.Has(kFirstButton));
  EXPECT_FALSE(focus.Has(kSecondButton));
  EXPECT_FALSE(focus.Has(nullptr));
}

}  // namespace
