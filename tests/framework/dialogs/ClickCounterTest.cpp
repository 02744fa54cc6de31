// The double-click rule the drawn backends share: each case is a run of
// presses as a window system reports them, and which of them are double
// clicks.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ClickCounter.h"

namespace {

using fw::ClickCounter;
using fw::MouseButton;
using Press = ClickCounter::Press;

// A press with the window system's click count; a count of 0 means none was given, so the counter
// falls back on the clock.
Press Click(int x, int y, std::uint32_t time, int count, MouseButton button = MouseButton::Left) {
  return Press{button, POINT{x, y}, time, count, false};
}

// A touch tap: always the left button, with no count and the wider 16-pixel tolerance that the tap
// cases probe.
Press Tap(int x, int y, std::uint32_t time) { return Press{MouseButton::Left, POINT{x, y}, time, 0, true}; }

TEST(ClickCounterTest, TheSecondPressNearAndSoonAfterTheFirstIsADoubleClick) {
  struct Case {
    const char* name;
    std::vector<Press> presses;
    // One verdict per press, in order.
    std::vector<bool> doubles;
  };
  const MouseButton right = MouseButton::Right;
  // In the wrapping case the unsigned difference is 0x100 + 0xF0 = 496 ms, within the 500 ms
  // limit, so the pair counts although the clock went backwards.
  const Case cases[] = {
      {"the window system's second click, 4 pixels off", {Click(10, 10, 0, 1), Click(14, 6, 10, 2)}, {false, true}},
      {"5 pixels off is too far", {Click(10, 10, 0, 1), Click(10, 15, 10, 2)}, {false, false}},
      {"the window system's count outweighs the clock: a single click however soon",
       {Click(10, 10, 0, 1), Click(10, 10, 10, 1)},
       {false, false}},
      {"...and a double click however late", {Click(10, 10, 0, 1), Click(10, 10, 5000, 2)}, {false, true}},
      {"without a count the clock decides: 500 ms", {Click(10, 10, 0, 0), Click(10, 10, 500, 0)}, {false, true}},
      {"...and 501 ms is too late", {Click(10, 10, 0, 0), Click(10, 10, 501, 0)}, {false, false}},
      {"a clock that wraps between the presses",
       {Click(10, 10, 0xFFFFFF00U, 0), Click(10, 10, 0xF0U, 0)},
       {false, true}},
      {"a third press starts over, a fourth is a double click again",
       {Click(10, 10, 0, 1), Click(10, 10, 10, 2), Click(10, 10, 20, 3), Click(10, 10, 30, 4)},
       {false, true, false, true}},
      {"a press too far away is the first of the next pair",
       {Click(10, 10, 0, 1), Click(50, 50, 10, 2), Click(52, 52, 20, 2)},
       {false, false, true}},
      {"a tap may land 16 pixels off", {Tap(10, 10, 0), Tap(26, 26, 400)}, {false, true}},
      {"...but not 17", {Tap(10, 10, 0), Tap(27, 10, 400)}, {false, false}},
      {"taps are timed", {Tap(10, 10, 0), Tap(10, 10, 600)}, {false, false}},
      {"other buttons are never double and leave the count alone",
       {Click(10, 10, 0, 1), Click(10, 10, 5, 1, right), Click(10, 10, 10, 2), Click(10, 10, 15, 2, right)},
       {false, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh counter because the verdict on a press depends on the presses before
    // it; after a double click the next press starts a new pair.
    ClickCounter counter;
    std::vector<bool> doubles;
    for (const Press& press : c.presses) {
      // Every press is recorded, including other buttons, whose false leaves the left button's
      // pairing untouched.
      doubles.push_back(counter.IsDoubleClick(press));
    }
    EXPECT_EQ(doubles, c.doubles);
  }
}

}  // namespace
