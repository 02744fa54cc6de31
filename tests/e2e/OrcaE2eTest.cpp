// What a user of the screen reader Orca hears: Orca itself, started in the
// program's D-Bus session before the program, its speech read from its
// debug output while real keys drive the program.
#include <gtest/gtest.h>

#include <string>

#include "AccessibilityFixture.h"

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kPatience(20000);

class OrcaTest : public AccessibilityFixture {
 protected:
  // Presses `key` (none if empty) and expects Orca to say something that
  // contains `said` afterwards; returns where it said it.
  void ExpectSpoken(const std::string& key, const std::string& said) {
    const std::size_t from = m_spokenBefore;
    if (!key.empty()) {
      m_spokenBefore = m_orca->Spoken().size();
      m_spokenFor = m_spokenBefore;
      m_session->Key(key);
    }
    const int at = m_orca->WaitForSpeech(key.empty() ? from : m_spokenBefore, said, kPatience);
    EXPECT_GE(at, 0) << "after " << (key.empty() ? "the start" : key) << ", Orca never said \"" << said << "\"";
    if (at >= 0) {
      m_spokenBefore = static_cast<std::size_t>(at) + 1;
    }
  }

  // The same, and nothing of the whole description was said for the key.
  void ExpectSpokenAlone(const std::string& key, const std::string& said) {
    ExpectSpoken(key, said);
    for (std::size_t i = m_spokenFor; i < m_spokenBefore; ++i) {
      EXPECT_EQ(m_orca->Spoken()[i].find("von links nach rechts"), std::string::npos)
          << "after " << key << ", Orca said all of it: " << m_orca->Spoken()[i];
    }
  }

  std::size_t m_spokenBefore = 0;
  // Where the speech for the last key began.
  std::size_t m_spokenFor = 0;
};

TEST_F(OrcaTest, SpeaksTheWindowTheFocusedButtonTheSelectedNodeAndEachEdit) {
  Start(true);
  // The window as it opens, and the button with the focus.
  ExpectSpoken("", "Polykurv frame");
  ExpectSpoken("", "rechne push button");
  ExpectSpoken("Tab", "beenden push button");
  ExpectSpoken("shift+Tab", "rechne push button");
  // Selecting a node gives the plot the focus: its name, role and words.
  m_session->Key("r");
  ExpectSpoken("3", "Interpolationskurve durch 5 Knoten image");
  ExpectSpoken("", "Ausgew\xC3\xA4hlt ist Knoten 3.");
  // Each step: its change alone, and nothing of the whole description.
  ExpectSpokenAlone("ctrl+Right", "Knoten 3 nach x 0,1, y -8,0 verschoben.");
  ExpectSpokenAlone("ctrl+shift+Down", "Knoten 3 nach x 0,1, y -9,0 verschoben.");
  ExpectSpoken("plus", "jetzt 6 Knoten.");
  // The whole description on request.
  ExpectSpoken("i", "6 Knoten von links nach rechts");
  ExpectSpoken("Delete", "jetzt 5 Knoten.");
  // A refusal is heard, and heard again.
  ExpectSpokenAlone("9", "Kein Knoten 9: es gibt nur 5 Knoten.");
  ExpectSpokenAlone("9", "Kein Knoten 9: es gibt nur 5 Knoten.");
  // An undo is heard as the step it takes back.
  ExpectSpokenAlone("ctrl+z",
                    "R\xC3\xBC"
                    "ckg\xC3\xA4ngig: Knoten bei x -1,8, y -1,5 gel\xC3\xB6scht");
  // No node selected: the focus is the dialog's again.
  ExpectSpoken("0", "rechne push button");
  // The box of numbers, as a dialog with its texts.
  ExpectSpoken("p", "Knoten und Polynom dialog");
  ExpectSpoken("", "OK push button");
}

}  // namespace
