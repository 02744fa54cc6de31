// The program's windows as a screen reader sees them (fw::AccessibleTree),
// on the headless backend with the dialogs laid out from their templates:
// roles and names, the focused button, the plot's words, and the focus
// that moves to the plot while a node is selected.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Afx.h"
#include "HeadlessApp.h"
#include "InfoDlg.h"
#include "PolykurvDlg.h"

namespace {

using fw::AccessibleNode;
using fw::AccessibleRole;
using fw::AccessibleTree;
using fw::DialogKey;
using fw::KeyStroke;

// A backend that keeps the tree of each message box as it opens.
class AccessibleBackend : public fw::HeadlessBackend {
 public:
  std::vector<AccessibleNode> messageBoxTrees;

 protected:
  void RunModal(fw::DrawnWindow& window) override {
    if (window.Manager().IsMessageBox()) {
      // As it is shown, with the focus on its button.
      window.Manager().Start();
      messageBoxTrees.push_back(Accessible());
    }
    HeadlessBackend::RunModal(window);
  }
};

KeyStroke Key(char character) {
  KeyStroke stroke;
  stroke.key = DialogKey::Character;
  stroke.character = character;
  return stroke;
}

KeyStroke Key(DialogKey key, bool ctrl = false) {
  KeyStroke stroke;
  stroke.key = key;
  stroke.ctrl = ctrl;
  return stroke;
}

// "PushButton rechne" and so on, one node a line, children indented.
std::string Outline(const AccessibleNode& node, int depth = 0) {
  static const char* const kRoles[] = {"Application", "Frame", "Dialog", "Alert",
                                       "PushButton",  "Label", "Icon",   "Image"};
  std::string line = std::string(static_cast<std::size_t>(depth) * 2, ' ') + kRoles[static_cast<int>(node.role)];
  if (!node.name.empty()) {
    line += " " + node.name;
  }
  if (node.focused) {
    line += " [focused]";
  }
  if (node.isDefault) {
    line += " [default]";
  }
  if (node.active) {
    line += " [active]";
  }
  std::string text = line + "\n";
  for (const AccessibleNode& child : node.children) {
    text += Outline(child, depth + 1);
  }
  return text;
}

class PolykurvDlgAccessibleTest : public HeadlessApp {
 public:
  void SetUp() override {
    HeadlessApp::SetUp();
    m_accessible.SetResources([this](WORD type, WORD id) { return m_resources->Find(type, id); });
    m_accessible.LayOutDialogs(true);
    fw::SetBackend(&m_accessible);
  }

  // Runs the main dialog; `user` plays the user while it is open, and
  // `then` any dialog it opens.
  void Run(const std::function<void(HWND)>& user, const std::function<void(HWND)>& then = {}) {
    m_accessible.QueueModalScript(user);
    if (then) {
      m_accessible.QueueModalScript(then);
    }
    CPolykurvDlg dlg;
    dlg.DoModal();
  }

  // The main window's plot image in the tree now.
  const AccessibleNode* Plot(HWND dialog) {
    m_tree = m_accessible.Accessible();
    return AccessibleTree::Find(m_tree, dialog, AccessibleNode::kClientArea);
  }

  AccessibleBackend m_accessible;
  AccessibleNode m_tree;
};

TEST_F(PolykurvDlgAccessibleTest, MainWindowShowsItsButtonsAndThePlot) {
  std::string outline;
  std::string description;
  Run([&](HWND dialog) {
    outline = Outline(m_accessible.Accessible());
    m_accessible.Click(dialog, IDC_RECHNE);
    description = Plot(dialog)->description;
  });
  // The first button has the focus; neither is the default; the plot's
  // name says there is nothing yet.
  EXPECT_EQ(outline,
            "Application Polykurv\n"
            "  Frame Polykurv [active]\n"
            "    PushButton rechne [focused]\n"
            "    PushButton beenden\n"
            "    Image Leeres Diagramm\n");
  EXPECT_NE(description.find("5 Knoten von links nach rechts: x -3,0, y 4,0;"), std::string::npos) << description;
}

TEST_F(PolykurvDlgAccessibleTest, ThePlotHasTheFocusWhileANodeIsSelected) {
  struct Step {
    const char* name;
    std::function<void(HWND)> act;
    bool plotFocused;
    const char* focusedName;  // the focused node's name
    const char* inDescription;
  };
  std::vector<Step> steps = {
      {"Tab moves the focus between the buttons", [&](HWND d) { m_accessible.Key(d, Key(DialogKey::Tab)); }, false,
       "beenden", ""},
      {"rechne by its button", [&](HWND d) { m_accessible.Click(d, IDC_RECHNE); }, false, "beenden",
       "x -0,5, y -7,6; x 0,0, y -8,0;"},
      {"a digit selects a node and the plot takes the focus", [&](HWND d) { m_accessible.Key(d, Key('3')); }, true,
       "Interpolationskurve durch 5 Knoten", "Ausgew\xC3\xA4hlt ist Knoten 3"},
      {"while the plot keeps the focus, its description is a step's sentence alone",
       [&](HWND d) { m_accessible.Key(d, Key(DialogKey::Right, true)); }, true, "Interpolationskurve durch 5 Knoten",
       "Knoten 3 nach x 0,1, y -8,0 verschoben."},
      {"an insertion renames it", [&](HWND d) { m_accessible.Key(d, Key('+')); }, true,
       "Interpolationskurve durch 6 Knoten", "hinzugef\xC3\xBCgt und ausgew\xC3\xA4hlt, jetzt 6 Knoten."},
      {"I gives all of it", [&](HWND d) { m_accessible.Key(d, Key('i')); }, true, "Interpolationskurve durch 6 Knoten",
       "Sichtbar ist x von -5 bis 5"},
      {"a refusal is a step's sentence too", [&](HWND d) { m_accessible.Key(d, Key('9')); }, true,
       "Interpolationskurve durch 6 Knoten", "Kein Knoten 9: es gibt nur 6 Knoten."},
      {"0 gives the focus back to the focused button", [&](HWND d) { m_accessible.Key(d, Key('0')); }, false, "beenden",
       ""},
  };
  Run([&](HWND dialog) {
    for (const Step& step : steps) {
      SCOPED_TRACE(step.name);
      step.act(dialog);
      const AccessibleNode* plot = Plot(dialog);
      ASSERT_NE(plot, nullptr);
      const AccessibleNode* focused = AccessibleTree::Focused(m_tree);
      ASSERT_NE(focused, nullptr);
      EXPECT_EQ(plot->focused, step.plotFocused);
      EXPECT_EQ(focused->name, step.focusedName);
      EXPECT_NE(plot->description.find(step.inDescription), std::string::npos) << plot->description;
    }
  });
}

TEST_F(PolykurvDlgAccessibleTest, InfoBoxAndMessageBoxOverTheMainWindow) {
  std::string infoOutline;
  Run(
      [&](HWND dialog) {
        m_accessible.Post(dialog, WM_SYSCOMMAND, IDM_INFOBOX, 0);
        AfxMessageBox("Die Hilfe & mehr konnte nicht aufgerufen werden.", MB_ICONEXCLAMATION);
      },
      [&](HWND) { infoOutline = Outline(m_accessible.Accessible()); });
  // The info box's texts, its icon and its default button; the main window
  // keeps its plot but shows no focus while the box is over it.
  EXPECT_EQ(infoOutline,
            "Application Polykurv\n"
            "  Frame Polykurv\n"
            "    PushButton rechne\n"
            "    PushButton beenden\n"
            "    Image Leeres Diagramm\n"
            "  Dialog Info \xC3\xBC"
            "ber Polykurv [active]\n"
            "    Icon\n"
            "    Label Polykurv Version 1.0\n"
            "    Label Interpolation nach Lagrange\n"
            "    PushButton OK [focused] [default]\n");
  ASSERT_EQ(m_accessible.messageBoxTrees.size(), 1U);
  const AccessibleNode& box = m_accessible.messageBoxTrees[0].children.back();
  // A message box's text keeps its '&'.
  EXPECT_EQ(Outline(box),
            "Alert Polykurv [active]\n"
            "  Icon\n"
            "  Label Die Hilfe & mehr konnte nicht aufgerufen werden.\n"
            "  PushButton OK [focused] [default]\n");
}

}  // namespace
