// The main dialog's keyboard editing, key by key on the headless backend:
// what each sequence of keys leaves of the nodes, which node it leaves
// selected, what the last key announced and whether it redrew.  The keys go
// through the dialog manager as a backend delivers them, so the window sees
// each first as a key message.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Afx.h"
#include "CurveSamples.h"
#include "DescribingBackend.h"
#include "HeadlessApp.h"
#include "PolykurvDlg.h"
#include "Redraws.h"

namespace {

using Kind = fw::RecordedCall::Kind;
using fw::DialogKey;
using fw::KeyStroke;

// A key as the tests write it: "3", "+", "-", "Ins", "Del", an arrow
// ("Left") with "C-" (Ctrl), "S-" (Shift), "CS-" or "A-" (Alt) before it.
KeyStroke Stroke(const std::string& name) {
  KeyStroke stroke;
  std::string key = name;
  if (const auto dash = name.find('-'); dash != std::string::npos && dash + 1 < name.size()) {
    const std::string modifiers = name.substr(0, dash);
    key = name.substr(dash + 1);
    stroke.ctrl = modifiers.find('C') != std::string::npos;
    stroke.shift = modifiers.find('S') != std::string::npos;
    stroke.alt = modifiers.find('A') != std::string::npos;
  }
  const std::pair<const char*, DialogKey> named[] = {{"Ins", DialogKey::Insert}, {"Del", DialogKey::Delete},
                                                     {"Left", DialogKey::Left},  {"Right", DialogKey::Right},
                                                     {"Up", DialogKey::Up},      {"Down", DialogKey::Down}};
  for (const auto& [text, dialogKey] : named) {
    if (key == text) {
      stroke.key = dialogKey;
      return stroke;
    }
  }
  stroke.key = DialogKey::Character;
  stroke.character = key[0];
  return stroke;
}

using Nodes = std::vector<std::pair<double, double>>;

const Nodes kDefaults = {{-3.0, 4.0}, {-0.5, -7.6}, {0.0, -8.0}, {2.0, -4.0}, {4.0, 9.0}};

class PolykurvDlgKeyboardTest : public HeadlessApp {
 public:
  void SetUp() override {
    HeadlessApp::SetUp();
    m_describing = std::make_unique<DescribingBackend>();
    Install(*m_describing);
  }

  // Runs the main dialog; `user` plays the user while it is open.
  void Run(const std::function<void(HWND)>& user) {
    m_describing->QueueModalScript(user);
    CPolykurvDlg dlg;
    dlg.DoModal();
  }

  // "rechne" clicks the button and "dblclick" adds a node with the mouse at
  // (1, 1); anything else is a key.
  void Press(HWND dialog, const std::string& key) {
    if (key == "rechne") {
      m_describing->Click(dialog, IDC_RECHNE);
    } else if (key == "dblclick") {
      m_describing->Post(dialog, WM_LBUTTONDBLCLK, 0, MAKELPARAM(512 + 85, 350 - 15));
    } else {
      m_describing->Key(dialog, Stroke(key));
    }
  }

  int Redraws() const { return ::Redraws(*m_describing); }

  // The number from the left of the node the description calls selected,
  // 0 for none.
  int Selected() const {
    const std::string& text = m_describing->descriptions.back().description;
    const std::string marker = "Ausgew\344hlt ist Knoten ";
    const auto at = text.find(marker);
    return at == std::string::npos ? 0 : std::stoi(text.substr(at + marker.size()));
  }

  // Whether the last frame ends with the selection's thin outline.
  bool MarkDrawn() const {
    const auto& calls = m_describing->clientDrawing;
    return !calls.empty() && calls.back().kind == Kind::LineTo && calls.back().pen.width == 1;
  }

  std::unique_ptr<DescribingBackend> m_describing;
};

// Nodes close together, placed as if by the mouse: the widest gap between
// them is too narrow to take a node.
void Crowd() {
  g_pointSet.count = 0;
  g_pointSet.AppendPoint(0.0, 1.0);
  g_pointSet.AppendPoint(0.04, 2.0);
  g_pointSet.AppendPoint(0.08, 3.0);
}

TEST_F(PolykurvDlgKeyboardTest, KeySequencesEditTheNodes) {
  const double leftStep = -0.5 + 0.1 + 0.1 + 0.1 + 0.1;  // four steps of 0.1 from -0.5
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    Nodes nodes;  // in slot order; unchecked if empty
    int count;
    int selected;       // number from the left, 0: none
    std::string said;   // by the last key, "" for nothing
    bool lastRedrew;    // whether the last key redrew the plot
    void (*prepare)();  // after "rechne", before the keys
  } const cases[] = {
      {"before rechne the keys do nothing", {"1", "C-Right", "+", "Del", "0"}, {}, 0, 0, "", false, nullptr},
      {"a digit selects the node with that number from the left",
       {"rechne", "3"},
       kDefaults,
       5,
       3,
       "Knoten 3 ausgew\344hlt: x 0,0, y -8,0.",
       true,
       nullptr},
      {"a number without its node does nothing", {"rechne", "2", "6"}, kDefaults, 5, 2, "", false, nullptr},
      {"0 selects none", {"rechne", "2", "0"}, kDefaults, 5, 0, "Kein Knoten ausgew\344hlt.", true, nullptr},
      {"Ctrl+Right moves by a tenth",
       {"rechne", "3", "C-Right"},
       {{-3.0, 4.0}, {-0.5, -7.6}, {0.1, -8.0}, {2.0, -4.0}, {4.0, 9.0}},
       5,
       3,
       "Knoten 3 nach x 0,1, y -8,0 verschoben.",
       true,
       nullptr},
      {"Ctrl+Up moves by a half",
       {"rechne", "4", "C-Up"},
       {{-3.0, 4.0}, {-0.5, -7.6}, {0.0, -8.0}, {2.0, -3.5}, {4.0, 9.0}},
       5,
       4,
       "Knoten 4 nach x 2,0, y -3,5 verschoben.",
       true,
       nullptr},
      {"Ctrl+Shift moves by a grid line",
       {"rechne", "5", "CS-Down", "CS-Left"},
       {{-3.0, 4.0}, {-0.5, -7.6}, {0.0, -8.0}, {2.0, -4.0}, {3.0, 8.0}},
       5,
       5,
       "Knoten 5 nach x 3,0, y 8,0 verschoben.",
       true,
       nullptr},
      {"a step over the edge stops at it",
       {"rechne", "5", "C-Right", "CS-Right"},
       {{-3.0, 4.0}, {-0.5, -7.6}, {0.0, -8.0}, {2.0, -4.0}, {5.0, 9.0}},
       5,
       5,
       "Knoten 5 nach x 5,0, y 9,0 verschoben.",
       true,
       nullptr},
      {"a step from the edge is refused",
       {"rechne", "5", "CS-Right", "CS-Right", "C-Right"},
       {{-3.0, 4.0}, {-0.5, -7.6}, {0.0, -8.0}, {2.0, -4.0}, {5.0, 9.0}},
       5,
       5,
       "Knoten 5 nicht verschoben: er steht schon am Rand.",
       false,
       nullptr},
      {"the top edge too",
       {"rechne", "1", "CS-Up", "CS-Up", "CS-Up", "CS-Up", "CS-Up", "CS-Up", "CS-Up", "CS-Up", "CS-Up", "CS-Up",
        "CS-Up", "CS-Up", "CS-Up", "CS-Up", "CS-Up", "CS-Up", "CS-Up"},
       {{-3.0, 20.0}, {-0.5, -7.6}, {0.0, -8.0}, {2.0, -4.0}, {4.0, 9.0}},
       5,
       1,
       "Knoten 1 nicht verschoben: er steht schon am Rand.",
       false,
       nullptr},
      {"a step into another node's x band is refused",
       {"rechne", "2", "C-Right", "C-Right", "C-Right", "C-Right", "C-Right"},
       {{-3.0, 4.0}, {leftStep, -7.6}, {0.0, -8.0}, {2.0, -4.0}, {4.0, 9.0}},
       5,
       2,
       "Knoten 2 nicht verschoben: zu nah an einem anderen Knoten.",
       false,
       nullptr},
      {"plain and shifted arrows move the focus, not the node",
       {"rechne", "3", "Left", "S-Right", "A-Left"},
       kDefaults,
       5,
       3,
       "",
       false,
       nullptr},
      {"Alt with a digit is the dialog's", {"rechne", "A-3"}, kDefaults, 5, 0, "", false, nullptr},
      {"a move without a selection is refused",
       {"rechne", "C-Left"},
       kDefaults,
       5,
       0,
       "Kein Knoten ausgew\344hlt: die Tasten 1 bis 9 w\344hlen einen aus.",
       false,
       nullptr},
      {"Delete deletes the selected node and selects its left neighbour",
       {"rechne", "3", "Del"},
       {{-3.0, 4.0}, {-0.5, -7.6}, {4.0, 9.0}, {2.0, -4.0}},
       4,
       2,
       "Knoten bei x 0,0, y -8,0 gel\366scht, jetzt 4 Knoten. Knoten 2 ausgew\344hlt: x -0,5, y -7,6.",
       true,
       nullptr},
      {"minus deletes the leftmost and selects the new first node",
       {"rechne", "1", "-"},
       {{4.0, 9.0}, {-0.5, -7.6}, {0.0, -8.0}, {2.0, -4.0}},
       4,
       1,
       "Knoten bei x -3,0, y 4,0 gel\366scht, jetzt 4 Knoten. Knoten 1 ausgew\344hlt: x -0,5, y -7,6.",
       true,
       nullptr},
      {"the last two nodes stay",
       {"rechne", "1", "-", "-", "-", "-"},
       {{4.0, 9.0}, {2.0, -4.0}},
       2,
       1,
       "Knoten 1 nicht gel\366scht: es bleiben mindestens 2 Knoten.",
       false,
       nullptr},
      {"a deletion without a selection is refused",
       {"rechne", "Del"},
       kDefaults,
       5,
       0,
       "Kein Knoten ausgew\344hlt: die Tasten 1 bis 9 w\344hlen einen aus.",
       false,
       nullptr},
      {"a tenth node is refused",
       {"rechne", "+", "Ins", "+", "Ins", "+"},
       {},
       MAX_POINTS,
       2,
       "Kein Knoten hinzugef\374gt: es gibt schon 9 Knoten.",
       false,
       nullptr},
      {"a node in a gap too narrow is refused",
       {"rechne", "+"},
       {{0.0, 1.0}, {0.04, 2.0}, {0.08, 3.0}},
       3,
       0,
       "Kein Knoten hinzugef\374gt: die breiteste L\374cke ist zu schmal.",
       false,
       Crowd},
      {"a mouse edit clears the selection",
       {"rechne", "3", "dblclick", "C-Right"},
       {{-3.0, 4.0}, {-0.5, -7.6}, {0.0, -8.0}, {2.0, -4.0}, {4.0, 9.0}, {1.0, 1.0}},
       6,
       0,
       "Kein Knoten ausgew\344hlt: die Tasten 1 bis 9 w\344hlen einen aus.",
       false,
       nullptr},
      {"rechne clears it",
       {"rechne", "3", "rechne"},
       kDefaults,
       5,
       0,
       "Kurve durch 5 Knoten berechnet.",
       true,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Run([&](HWND dialog) {
      for (std::size_t k = 0; k < c.keys.size(); ++k) {
        if (k == c.keys.size() - 1) {
          m_describing->announcements.clear();
        }
        const int redraws = Redraws();
        Press(dialog, c.keys[k]);
        if (k == 0 && c.prepare != nullptr) {
          c.prepare();
        }
        if (k == c.keys.size() - 1) {
          EXPECT_EQ(Redraws() > redraws, c.lastRedrew);
        }
      }
      const std::vector<std::string> said = c.said.empty() ? std::vector<std::string>{} : std::vector{c.said};
      EXPECT_EQ(m_describing->announcements, said);
      ASSERT_EQ(g_pointSet.count, c.count);
      for (std::size_t i = 0; i < c.nodes.size(); ++i) {
        EXPECT_EQ(g_pointSet.x[i], c.nodes[i].first) << i;
        EXPECT_EQ(g_pointSet.y[i], c.nodes[i].second) << i;
      }
      EXPECT_EQ(Selected(), c.selected);
      EXPECT_EQ(m_describing->descriptions.back().takesFocus, c.selected != 0)
          << "the plot has the focus just while a node is selected";
      if (Redraws() > 0) {
        EXPECT_EQ(MarkDrawn(), c.selected != 0) << "the mark ends the last frame just while a node is selected";
      }
      m_describing->Click(dialog, IDC_BEENDEN);
    });
  }
}

// A node added from the keyboard lies on the curve as the sampler draws it:
// its y is the sampler's own value there, and the new curve through it is
// the old one to within rounding.
TEST_F(PolykurvDlgKeyboardTest, AnInsertedNodeLiesOnTheDrawnCurve) {
  Run([&](HWND dialog) {
    Press(dialog, "rechne");
    PointSet before = g_pointSet;
    const CurveSamples curve = g_curveSamples;
    Press(dialog, "+");
    ASSERT_EQ(g_pointSet.count, 6);
    EXPECT_EQ(g_pointSet.x[5], -1.75) << "the middle of the widest gap, from -3 to -0.5";
    EXPECT_EQ(g_pointSet.y[5], CurveValue(before, -1.75));
    EXPECT_NEAR(g_pointSet.y[5], -3.936, 0.001);
    EXPECT_EQ(m_describing->announcements.back(),
              "Knoten 2 bei x -1,8, y -3,9 hinzugef\374gt und ausgew\344hlt, jetzt 6 Knoten.");
    for (int i = 0; i < SAMPLE_COUNT; ++i) {
      ASSERT_NEAR(g_curveSamples.Y[i], curve.Y[i], 1e-9) << i;
    }
    // A node beyond the top: the new one takes the clipped value, 20.
    g_pointSet.count = 0;
    g_pointSet.AppendPoint(-4.0, 0.0);
    g_pointSet.AppendPoint(-3.0, 19.0);
    g_pointSet.AppendPoint(3.0, 19.0);
    g_pointSet.AppendPoint(4.0, 0.0);
    Press(dialog, "Ins");
    ASSERT_EQ(g_pointSet.count, 5);
    EXPECT_EQ(g_pointSet.x[4], 0.0);
    EXPECT_EQ(g_pointSet.y[4], 20.0);
    m_describing->Click(dialog, IDC_BEENDEN);
  });
}

}  // namespace
