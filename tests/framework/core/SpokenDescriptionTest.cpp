// What a screen reader that speaks the focused object's description is given
// of each description, step by step.
#include <gtest/gtest.h>

#include <string>

#include "SpokenDescription.h"

namespace {

TEST(SpokenDescriptionTest, AStepsSentenceWhileTheFocusStaysAllOfItOtherwise) {
  struct Step {
    const char* name;
    const char* announcement;
    bool takesFocus;
    // Set only on the step where the focus has just been taken; that step gets the whole
    // description even though takesFocus is set too.
    bool tookFocus;
    std::string spoken;
  } const steps[] = {
      {"without the focus, all of it", "Kurve berechnet.", false, false, "ALL"},
      {"taking the focus, all of it", "Knoten 3 ausgew\344hlt.", true, true, "ALL"},
      {"a step while it keeps the focus, its sentence", "Knoten 3 verschoben.", true, false, "Knoten 3 verschoben."},
      {"a refusal likewise", "Nicht verschoben.", true, false, "Nicht verschoben."},
      {"the same again changes, to be spoken again", "Nicht verschoben.", true, false, "Nicht verschoben. "},
      {"and a third time", "Nicht verschoben.", true, false, "Nicht verschoben."},
      {"described without a change, all of it", "", true, false, "ALL"},
      {"giving the focus back, all of it", "Kein Knoten ausgew\344hlt.", false, false, "ALL"},
  };
  // One object serves every step, so each expectation depends on the steps before it and their
  // order matters.
  fw::SpokenDescription spoken;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // "ALL" is the whole description passed in; a sentence repeated while the focus stays gains a
    // trailing space and then loses it again, so each repeat differs from the one before.
    EXPECT_EQ(spoken.Next("ALL", step.announcement, step.takesFocus, step.tookFocus), step.spoken);
  }
}

}  // namespace
