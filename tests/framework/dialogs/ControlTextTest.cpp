// A control's text set at run time (SetDlgItemText on a drawn backend): the
// layout's text and label, which the keyboard's mnemonics and the accessible
// tree read, the native widget told, and the change a screen reader hears.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccessibleTree.h"
#include "DrawnWindow.h"

namespace {

using fw::AccessibleChange;
using fw::AccessibleTree;
using fw::ControlKind;
using fw::DialogControl;
using fw::DialogLayout;
using Kind = AccessibleChange::Kind;

const HWND kBox = reinterpret_cast<HWND>(0x30);
constexpr int kCopy = 10;
constexpr int kStatus = 11;
constexpr int kTable = 12;
constexpr int kIcon = 13;

DialogControl Control(ControlKind kind, int id, std::uint32_t style, const std::string& text) {
  DialogControl control;
  control.kind = kind;
  control.id = id;
  control.style = style;
  control.visible = true;
  control.SetText(text);
  return control;
}

// A box with a push button, a static text, one with SS_NOPREFIX and an icon.
DialogLayout Box() {
  DialogLayout layout;
  layout.width = 300;
  layout.height = 200;
  layout.controls.push_back(Control(ControlKind::PushButton, kCopy, 0, "&Kopieren"));
  layout.controls.push_back(Control(ControlKind::StaticText, kStatus, 0, ""));
  layout.controls.push_back(Control(ControlKind::StaticText, kTable, fw::style::kSsNoPrefix, "Nr."));
  layout.controls.push_back(Control(ControlKind::StaticIcon, kIcon, fw::style::kSsIcon, ""));
  return layout;
}

// The native side records which widgets it was told to show anew.
class RecordingWindow : public fw::DrawnWindow {
 public:
  RecordingWindow() : DrawnWindow(Box(), fw::DialogManager::Kind::Dialog, nullptr) {}
  [[nodiscard]] HWND Handle() const override { return kBox; }
  void SetFocus(int /*index*/) override {}
  void OpenWindowMenu(const POINT* /*at*/) override {}
  void ShowControlText(int index) override { shown.push_back(index); }

  std::vector<int> shown;
};

// The application with the one window, as the backend hands it on.
fw::AccessibleNode Tree(const RecordingWindow& window) {
  fw::AccessibleNode root;
  root.children.push_back(AccessibleTree::WindowNode(window, fw::PixelRect{0, 0, 300, 200}, true));
  return root;
}

TEST(ControlTextTest, TheLayoutTheWidgetAndTheScreenReaderSeeTheNewText) {
  struct Case {
    const char* name;
    int id;
    std::string text;
    bool found;
    std::string label;  // the control's label afterwards
    char mnemonic;
    std::vector<AccessibleChange> changes;
  } const cases[] = {
      {"a status line",
       kStatus,
       "In die Zwischenablage kopiert.",
       true,
       "In die Zwischenablage kopiert.",
       0,
       {{Kind::NameChanged, kBox, 1}}},
      {"a static's '&' marks its mnemonic", kStatus, "&Grad 4", true, "Grad 4", 'g', {{Kind::NameChanged, kBox, 1}}},
      {"SS_NOPREFIX keeps the '&'", kTable, "a && b", true, "a && b", 0, {{Kind::NameChanged, kBox, 2}}},
      {"lines end in \"\\n\" where drawn",
       kTable,
       "Nr.\r\n1\r\n2",
       true,
       "Nr.\n1\n2",
       0,
       {{Kind::NameChanged, kBox, 2}}},
      {"a button's mnemonic follows its text", kCopy, "Ko&pie", true, "Kopie", 'p', {{Kind::NameChanged, kBox, 0}}},
      {"the same text again is no change", kTable, "Nr.", true, "Nr.", 0, {}},
      {"no such control", 99, "x", false, "", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingWindow window;
    const fw::AccessibleNode before = Tree(window);
    ASSERT_EQ(window.SetControlText(c.id, c.text), c.found);
    const fw::AccessibleNode after = Tree(window);
    EXPECT_EQ(AccessibleTree::Changes(before, after), c.changes);
    if (!c.found) {
      EXPECT_TRUE(window.shown.empty());
      continue;
    }
    int index = 0;
    while (window.Manager().Layout().controls[static_cast<std::size_t>(index)].id != c.id) {
      ++index;
    }
    const DialogControl& control = window.Manager().Layout().controls[static_cast<std::size_t>(index)];
    EXPECT_EQ(control.text, c.text);
    EXPECT_EQ(control.label.label, c.label);
    EXPECT_EQ(control.label.mnemonic, c.mnemonic);
    EXPECT_EQ(window.shown, std::vector<int>{index});
  }
}

}  // namespace
