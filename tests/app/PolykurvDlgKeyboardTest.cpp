// The main dialog's keyboard editing, key by key on the headless backend:
// what each sequence of keys leaves of the nodes, which node it leaves
// selected, what the last key announced and whether it redrew.  The keys go
// through the dialog manager as a backend delivers them, so the window sees
// each first as a key message.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Afx.h"
#include "CurveSamples.h"
#include "DescribingBackend.h"
#include "HeadlessApp.h"
#include "PolykurvDlg.h"
#include "PolynomialText.h"
#include "Redraws.h"

namespace {

using Kind = fw::RecordedCall::Kind;
using fw::DialogKey;
using fw::KeyStroke;

// A key as the tests write it: "3", "+", "-", "Ins", "Del", "Esc", an arrow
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
  const std::pair<const char*, DialogKey> named[] = {
      {"Ins", DialogKey::Insert},  {"Del", DialogKey::Delete}, {"Esc", DialogKey::Escape}, {"Left", DialogKey::Left},
      {"Right", DialogKey::Right}, {"Up", DialogKey::Up},      {"Down", DialogKey::Down}};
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

  // Whether the last frame ends with the selection's outline, black bars
  // with the thin pen (the curve ends the frame otherwise).
  bool MarkDrawn() const {
    const auto& calls = m_describing->clientDrawing;
    return !calls.empty() && calls.back().kind == Kind::Rectangle && calls.back().pen.width == 1 &&
           calls.back().brush.color == 0;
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

// Keys, a key pressed `times` times, keys, ...
std::vector<std::string> Keys(std::vector<std::string> first, const std::string& repeated, int times,
                              const std::vector<std::string>& middle, const std::string& repeatedToo, int timesToo,
                              const std::vector<std::string>& last) {
  first.insert(first.end(), static_cast<std::size_t>(times), repeated);
  first.insert(first.end(), middle.begin(), middle.end());
  first.insert(first.end(), static_cast<std::size_t>(timesToo), repeatedToo);
  first.insert(first.end(), last.begin(), last.end());
  return first;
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
      {"a number without its node keeps the selection and says why",
       {"rechne", "2", "6"},
       kDefaults,
       5,
       2,
       "Kein Knoten 6: es gibt nur 5 Knoten.",
       false,
       nullptr},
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
      {"where the curve leaves the grid in the widest gap, the widest where it runs inside",
       Keys({"rechne", "3"}, "CS-Up", 28, {"2"}, "CS-Down", 13, {"+"}),
       {},
       6,
       3,
       "Knoten 3 bei x -0,3, y 1,7 hinzugef\374gt und ausgew\344hlt, jetzt 6 Knoten.",
       true,
       nullptr},
      {"Ctrl+Z takes back a move and selects its node",
       {"rechne", "3", "C-Right", "0", "C-z"},
       kDefaults,
       5,
       3,
       "R\374ckg\344ngig: Knoten 3 nach x 0,1, y -8,0 verschoben.",
       true,
       nullptr},
      {"Ctrl+Y makes it again",
       {"rechne", "3", "C-Right", "C-z", "C-y"},
       {{-3.0, 4.0}, {-0.5, -7.6}, {0.1, -8.0}, {2.0, -4.0}, {4.0, 9.0}},
       5,
       3,
       "Wiederholt: Knoten 3 nach x 0,1, y -8,0 verschoben.",
       true,
       nullptr},
      {"so does Ctrl+Shift+Z",
       {"rechne", "3", "C-Right", "C-z", "CS-z"},
       {{-3.0, 4.0}, {-0.5, -7.6}, {0.1, -8.0}, {2.0, -4.0}, {4.0, 9.0}},
       5,
       3,
       "Wiederholt: Knoten 3 nach x 0,1, y -8,0 verschoben.",
       true,
       nullptr},
      {"two steps back, one at a time",
       {"rechne", "3", "C-Right", "C-Up", "C-z", "C-z"},
       kDefaults,
       5,
       3,
       "R\374ckg\344ngig: Knoten 3 nach x 0,1, y -8,0 verschoben.",
       true,
       nullptr},
      {"an undone deletion puts the node back into its slot",
       {"rechne", "3", "Del", "C-z"},
       kDefaults,
       5,
       3,
       "R\374ckg\344ngig: Knoten bei x 0,0, y -8,0 gel\366scht, jetzt 4 Knoten. Knoten 2 ausgew\344hlt: x -0,5, y "
       "-7,6.",
       true,
       nullptr},
      {"an undone insertion leaves nothing selected",
       {"rechne", "+", "C-z"},
       kDefaults,
       5,
       0,
       "R\374ckg\344ngig: Knoten 2 bei x -1,8, y -3,9 hinzugef\374gt und ausgew\344hlt, jetzt 6 Knoten.",
       true,
       nullptr},
      {"a mouse edit is undone too",
       {"rechne", "dblclick", "C-z"},
       kDefaults,
       5,
       0,
       "R\374ckg\344ngig: Knoten bei x 1,0, y 1,0 hinzugef\374gt, jetzt 6 Knoten.",
       true,
       nullptr},
      {"so is a rechne after the first",
       {"rechne", "5", "CS-Left", "rechne", "C-z"},
       {{-3.0, 4.0}, {-0.5, -7.6}, {0.0, -8.0}, {2.0, -4.0}, {3.0, 9.0}},
       5,
       0,
       "R\374ckg\344ngig: Kurve durch 5 Knoten berechnet.",
       true,
       nullptr},
      {"the first rechne is not undone",
       {"rechne", "C-z"},
       kDefaults,
       5,
       0,
       "Nichts r\374ckg\344ngig zu machen.",
       false,
       nullptr},
      {"nothing to redo", {"rechne", "3", "C-Right", "C-y"}, {}, 5, 3, "Nichts zu wiederholen.", false, nullptr},
      {"a new edit after an undo drops the redo",
       {"rechne", "3", "C-Right", "C-z", "C-Up", "C-y"},
       {{-3.0, 4.0}, {-0.5, -7.6}, {0.0, -7.5}, {2.0, -4.0}, {4.0, 9.0}},
       5,
       3,
       "Nichts zu wiederholen.",
       false,
       nullptr},
      {"Escape leaves the selected node",
       {"rechne", "3", "Esc"},
       kDefaults,
       5,
       0,
       "Kein Knoten ausgew\344hlt.",
       true,
       nullptr},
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
    // Where the curve leaves the grid in the widest gap (from -3 to 3), a
    // node there at the edge would bend it: the next widest gaps take it,
    // the leftmost of the two, where the curve runs inside.
    g_pointSet.count = 0;
    g_pointSet.AppendPoint(-4.0, 0.0);
    g_pointSet.AppendPoint(-3.0, 19.0);
    g_pointSet.AppendPoint(3.0, 19.0);
    g_pointSet.AppendPoint(4.0, 0.0);
    Press(dialog, "0");
    before = g_pointSet;
    const CurveSamples high = g_curveSamples;
    Press(dialog, "Ins");
    ASSERT_EQ(g_pointSet.count, 5);
    EXPECT_EQ(g_pointSet.x[4], -3.5);
    EXPECT_EQ(g_pointSet.y[4], CurveValue(before, -3.5));
    for (int i = 0; i < SAMPLE_COUNT; ++i) {
      ASSERT_NEAR(g_curveSamples.Y[i], high.Y[i], 1e-9) << i;
    }
    m_describing->Click(dialog, IDC_BEENDEN);
  });
}

// An edit made while the plot cannot be drawn is described all the same,
// from the nodes as they are, and so is the next one: a screen reader must
// not go on reading the last picture's curve.
TEST_F(PolykurvDlgKeyboardTest, AnEditThatCannotBeDrawnIsDescribedAsItIs) {
  Run([&](HWND dialog) {
    Press(dialog, "rechne");
    Press(dialog, "3");
    m_describing->FailClientDevices(true);
    Press(dialog, "C-Up");
    Press(dialog, "C-Up");
    EXPECT_EQ(m_describing->announcements.back(), "Knoten 3 nach x 0,0, y -7,0 verschoben.");
    EXPECT_NE(m_describing->descriptions.back().description.find("x 0,0, y -7,0"), std::string::npos)
        << m_describing->descriptions.back().description;
    // Five nodes where the curve leaves the grid after the last drawn
    // picture: node 1 one grid line above the top of the range would, so
    // the words must come from the samples of the nodes as they are.
    Press(dialog, "1");
    for (int step = 0; step < 16; ++step) {
      Press(dialog, "CS-Up");
    }
    const std::string failed = m_describing->descriptions.back().description;
    m_describing->FailClientDevices(false);
    m_describing->Post(dialog, WM_PAINT, 0, 0);
    Press(dialog, "0");
    Press(dialog, "1");
    EXPECT_EQ(failed, m_describing->descriptions.back().description) << "drawn or not, the same words";
    m_describing->Click(dialog, IDC_BEENDEN);
  });
}

// A drag from its first move to the release is one step, and its undo
// gives the picture before it again, call for call and sample for sample.
TEST_F(PolykurvDlgKeyboardTest, ADragIsOneStepAndItsUndoRestoresThePicture) {
  using Frame = std::vector<std::string>;
  const auto frameSince = [this](std::size_t first) {
    Frame frame;
    const auto& calls = m_describing->clientDrawing;
    for (std::size_t i = first; i < calls.size(); ++i) {
      frame.push_back(std::to_string(static_cast<int>(calls[i].kind)) + " " + std::to_string(calls[i].a) + " " +
                      std::to_string(calls[i].b) + " " + std::to_string(calls[i].c) + " " + std::to_string(calls[i].d));
    }
    return frame;
  };
  Run([&](HWND dialog) {
    Press(dialog, "rechne");
    std::size_t first = m_describing->clientDrawing.size();
    Press(dialog, "0");
    const Frame before = frameSince(first);
    const CurveSamples samples = g_curveSamples;
    const PointSet nodes = g_pointSet;
    // Node 3 at (0, -8), pixel (512, 470), up in three moves.
    for (const int y : {465, 455, 445}) {
      m_describing->Post(dialog, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(512, y));
    }
    m_describing->Post(dialog, WM_LBUTTONUP, 0, MAKELPARAM(512, 445));
    const PointSet dragged = g_pointSet;
    ASSERT_NE(dragged.y[2], nodes.y[2]);

    Press(dialog, "C-z");
    EXPECT_EQ(m_describing->announcements.back(),
              "R\374ckg\344ngig: Knoten von x 0,0, y -8,0 nach x 0,0, y -6,3 verschoben.");
    EXPECT_EQ(Selected(), 3) << "the dragged node";
    first = m_describing->clientDrawing.size();
    Press(dialog, "0");
    EXPECT_EQ(frameSince(first), before);
    EXPECT_EQ(std::memcmp(&g_curveSamples, &samples, sizeof samples), 0);
    EXPECT_EQ(std::memcmp(g_pointSet.x, nodes.x, sizeof nodes.x), 0);
    EXPECT_EQ(std::memcmp(g_pointSet.y, nodes.y, sizeof nodes.y), 0);

    Press(dialog, "C-y");
    EXPECT_EQ(g_pointSet.y[2], dragged.y[2]);
    Press(dialog, "C-z");
    Press(dialog, "C-z");
    EXPECT_EQ(m_describing->announcements.back(), "Nichts r\374ckg\344ngig zu machen.") << "the drag was one step";
    m_describing->Click(dialog, IDC_BEENDEN);
  });
}

// Ctrl+C puts the plot box, drawn for it without the selection's outline,
// and the box's numbers on the clipboard, and says what the clipboard took.
TEST_F(PolykurvDlgKeyboardTest, CtrlCCopiesThePictureAndTheNumbers) {
  Run([&](HWND dialog) {
    Press(dialog, "rechne");
    Press(dialog, "3");
    const std::size_t before = m_describing->clientDrawing.size();
    Press(dialog, "C-c");
    ASSERT_EQ(m_describing->clipboardCalls.size(), 1u);
    const auto& copy = m_describing->clipboardCalls[0];
    EXPECT_EQ(copy.window, dialog);
    // The box of a 1024 x 700 client area from 87, 50 to 937, 650, with the
    // outer pixel of its bold frame on each side.
    EXPECT_EQ(copy.picture.left, 86);
    EXPECT_EQ(copy.picture.top, 49);
    EXPECT_EQ(copy.picture.right, 939);
    EXPECT_EQ(copy.picture.bottom, 652);
    EXPECT_EQ(copy.text, PolynomialText::Whole(g_pointSet));
    EXPECT_EQ(m_describing->announcements.back(), "Bild und Zahlen kopiert.");
    EXPECT_EQ(Selected(), 3);
    EXPECT_TRUE(MarkDrawn()) << "the outline is back after the copy";
    int frames = 0;
    const auto& calls = m_describing->clientDrawing;
    for (std::size_t i = before; i < calls.size(); ++i) {
      frames += calls[i].kind == Kind::Rectangle && calls[i].brush.color == 0xFFFFFF ? 1 : 0;
    }
    EXPECT_EQ(frames, 2) << "one frame for the picture, one to show the selection again";

    struct Answer {
      fw::ClipboardCopy took;
      const char* said;
    } const answers[] = {
        {fw::ClipboardCopy::TextOnly, "Nur die Zahlen kopiert: das Bild nimmt die Zwischenablage hier nicht an."},
        {fw::ClipboardCopy::Nothing, "Nichts kopiert: keine Zwischenablage verf\374gbar."},
    };
    for (const Answer& answer : answers) {
      SCOPED_TRACE(answer.said);
      m_describing->clipboardAnswer = answer.took;
      Press(dialog, "C-c");
      EXPECT_EQ(m_describing->announcements.back(), answer.said);
    }
    m_describing->Click(dialog, IDC_BEENDEN);
  });
}

}  // namespace
