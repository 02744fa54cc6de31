// The portable dialog keyboard: what each key means in a dialog with the
// focus on a given control.  The rules keep no state, so every case is one
// press against one layout.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AfxTypes.h"
#include "DialogKeyboard.h"

namespace {

using fw::DialogAction;
using fw::DialogKey;
using fw::DialogKeyboard;
using fw::DialogLayout;
using fw::DialogTemplate;
using fw::KeyStroke;
using Kind = DialogAction::Kind;

constexpr std::uint32_t kButton = 0x50010000;  // WS_CHILD, WS_VISIBLE, WS_TABSTOP
// The group cases rely on each kGroupButton item starting a new group: in Mixed the arrows move
// among indices 1 to 3 and leave index 4 alone.
constexpr std::uint32_t kGroupButton = 0x50030000;
// Same value as kStatic; Move uses it, and Tab skips Move while the arrows and its mnemonic still
// reach it.
constexpr std::uint32_t kNoTabStop = 0x50000000;
// Tab, the arrows and mnemonics all pass over the Delete button made with this style.
constexpr std::uint32_t kDisabled = 0x58010000;
constexpr std::uint32_t kStatic = 0x50000000;

// Builds a 200 by 100 dialog through DialogTemplate and DialogLayout::Build; each tuple is the
// predefined class, the style, the text and the control ID, and items keep their order as indices
// 0, 1, 2 and so on, to which every expected focus refers.
DialogLayout Layout(const std::vector<std::tuple<std::uint16_t, std::uint32_t, std::string, int>>& items) {
  DialogTemplate dlg;
  dlg.cx = 200;
  dlg.cy = 100;
  for (const auto& [windowClass, style, text, id] : items) {
    DialogTemplate::Item item;
    item.windowClass = {windowClass, {}};
    item.style = style;
    item.text = {std::nullopt, text};
    item.id = id;
    dlg.items.push_back(item);
  }
  return DialogLayout::Build(dlg, fw::DialogBaseUnits{6, 13});
}

// The main dialog's two buttons: neither is the default.
DialogLayout MainDialog() {
  // Index 0 is rechne (1000) and index 1 is beenden (1001), with mnemonics r and b; neither starts
  // a group, so the arrows cycle over both.
  return Layout(
      {{DialogTemplate::kButton, kButton, "&rechne", 1000}, {DialogTemplate::kButton, kButton, "&beenden", 1001}});
}

// A dialog like the info box: statics, then the default button alone in its
// group.
DialogLayout InfoBox() {
  // Indices 0 to 2 are statics with ID -1 and no mnemonics; index 3, OK, is the default, which
  // Enter with no focus presses and then focuses.
  return Layout({{DialogTemplate::kStatic, 0x50000003, "", -1},
                 {DialogTemplate::kStatic, 0x50020080, "Polykurv Version 1.0", -1},
                 {DialogTemplate::kStatic, 0x50020000, "Text", -1},
                 {DialogTemplate::kButton, 0x50030001, "OK", IDOK}});
}

// Five controls: a labelled group of three buttons (one disabled, one
// without tab stop), a lone button, and a caption with "&&".
DialogLayout Mixed() {
  // Indices: 0 the static Nodes, 1 Add (10), 2 Delete (11, disabled), 3 Move (12, no tab stop), 4
  // Save and quit (13, the default through the added 0x1, alone in its group), 5 Undo (14).
  return Layout({{DialogTemplate::kStatic, kStatic, "&Nodes", -1},
                 {DialogTemplate::kButton, kGroupButton, "&Add", 10},
                 {DialogTemplate::kButton, kDisabled, "&Delete", 11},
                 {DialogTemplate::kButton, kNoTabStop, "&Move", 12},
                 {DialogTemplate::kButton, kGroupButton | 0x1, "Save && &quit", 13},
                 {DialogTemplate::kButton, kGroupButton, "&Undo", 14}});
}

// Modifiers in the order shift, ctrl, alt; Char below takes alt before ctrl.
KeyStroke Key(DialogKey key, bool shift = false, bool ctrl = false, bool alt = false) {
  return KeyStroke{key, 0, shift, ctrl, alt};
}

// A character press: alt comes second and ctrl third, so Char('p', true, true) is Alt+Ctrl+p.
KeyStroke Char(char c, bool alt = false, bool ctrl = false) {
  return KeyStroke{DialogKey::Character, c, false, ctrl, alt};
}

// One press: the layout, the index of the focused control (-1 for none, and an index past the end
// also counts as none), the stroke and the expected action.
struct Case {
  std::string name;
  DialogLayout layout;
  int focused;
  KeyStroke stroke;
  DialogAction expected;
};

// Compares the action field by field; the kind goes through int so that a failure prints it as a
// number.
void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DialogAction action = DialogKeyboard::Translate(c.layout, c.focused, c.stroke);
    EXPECT_EQ(static_cast<int>(action.kind), static_cast<int>(c.expected.kind));
    EXPECT_EQ(action.id, c.expected.id);
    EXPECT_EQ(action.focus, c.expected.focus);
  }
}

// Moves the focus to a control index, with no ID to click.
DialogAction Focus(int index) { return DialogAction{Kind::Focus, 0, index}; }
// Clicks the control ID and leaves the focus at the given index, or -1 where no control is the
// target.
DialogAction Click(int id, int focus) { return DialogAction{Kind::Click, id, focus}; }
// Any other kind, with no ID and focus -1.
DialogAction Only(Kind kind) { return DialogAction{kind, 0, -1}; }

// Tab counts only enabled items with a tab stop; in Mixed those are indices 1, 4 and 5, so Tab
// goes from 1 to 4 and from 5 wraps to 1, never reaching the static at 0.
TEST(DialogKeyboardTest, TabCycles) {
  const DialogLayout main = MainDialog();
  const DialogLayout mixed = Mixed();
  Check({
      {"Tab from rechne", main, 0, Key(DialogKey::Tab), Focus(1)},
      {"Tab from beenden wraps", main, 1, Key(DialogKey::Tab), Focus(0)},
      {"Shift+Tab from rechne wraps", main, 0, Key(DialogKey::Tab, true), Focus(1)},
      {"Shift+Tab from beenden", main, 1, Key(DialogKey::Tab, true), Focus(0)},
      {"Tab without focus starts at the first stop", main, -1, Key(DialogKey::Tab), Focus(0)},
      {"Shift+Tab without focus starts at the last stop", main, -1, Key(DialogKey::Tab, true), Focus(1)},
      {"Tab skips disabled and non-stops", mixed, 1, Key(DialogKey::Tab), Focus(4)},
      {"Shift+Tab skips them too", mixed, 4, Key(DialogKey::Tab, true), Focus(1)},
      {"Tab from the last wraps", mixed, 5, Key(DialogKey::Tab), Focus(1)},
      {"a lone stop stays", InfoBox(), 3, Key(DialogKey::Tab), Focus(3)},
      {"Ctrl+Tab is not for dialogs", main, 0, Key(DialogKey::Tab, false, true), Only(Kind::Nothing)},
      {"Alt+Tab belongs to the desktop", main, 0, Key(DialogKey::Tab, false, false, true), Only(Kind::Nothing)},
  });
}

// Arrows stay within the focused control's group and skip disabled items but not those without a
// tab stop: in Mixed, Down goes from 1 to 3 past the disabled 2, then from 3 back to 1.
TEST(DialogKeyboardTest, ArrowsMoveWithinTheGroup) {
  const DialogLayout main = MainDialog();
  const DialogLayout mixed = Mixed();
  Check({
      {"Down from rechne", main, 0, Key(DialogKey::Down), Focus(1)},
      {"Right wraps in the group", main, 1, Key(DialogKey::Right), Focus(0)},
      {"Up", main, 1, Key(DialogKey::Up), Focus(0)},
      {"arrows reach a button without tab stop", mixed, 1, Key(DialogKey::Down), Focus(3)},
      {"and wrap past the disabled one", mixed, 3, Key(DialogKey::Down), Focus(1)},
      {"a group of one keeps the focus", mixed, 4, Key(DialogKey::Down), Only(Kind::Nothing)},
      {"nothing without focus", main, -1, Key(DialogKey::Down), Only(Kind::Nothing)},
  });
}

// Enter picks the focused button, else the default (Mixed's index 4, id 13), else plain IDOK, and
// a static's index counts as no focus; Escape gives IDCANCEL even with no such button.
TEST(DialogKeyboardTest, EnterSpaceAndEscape) {
  const DialogLayout main = MainDialog();
  const DialogLayout mixed = Mixed();
  Check({
      {"Enter presses the focused button", main, 1, Key(DialogKey::Enter), Click(1001, 1)},
      {"Enter without focus and default sends IDOK", main, -1, Key(DialogKey::Enter), Click(IDOK, -1)},
      {"Enter presses the default button", InfoBox(), -1, Key(DialogKey::Enter), Click(IDOK, 3)},
      {"the focused button wins over the default", mixed, 5, Key(DialogKey::Enter), Click(14, 5)},
      {"a static's index is no focus", mixed, 0, Key(DialogKey::Enter), Click(13, 4)},
      {"Ctrl+Enter means nothing", main, 0, Key(DialogKey::Enter, false, true), Only(Kind::Nothing)},
      {"Space presses the focused button", main, 0, Key(DialogKey::Space), Click(1000, 0)},
      {"Space without focus does nothing", main, -1, Key(DialogKey::Space), Only(Kind::Nothing)},
      {"Escape cancels without a cancel button", main, 0, Key(DialogKey::Escape), Click(IDCANCEL, -1)},
      {"Shift+Escape means nothing", main, 0, Key(DialogKey::Escape, true), Only(Kind::Nothing)},
  });
}

// Mnemonics match either case and here work without Alt, where the focus is on a button, while
// Ctrl blocks them; in "Save && &quit" the doubled ampersand is a literal one, so q is the
// mnemonic and s is not.
TEST(DialogKeyboardTest, Mnemonics) {
  const DialogLayout main = MainDialog();
  const DialogLayout mixed = Mixed();
  // A static's mnemonic focuses the control after it rather than clicking anything, which is why
  // Alt+n in Mixed gives Focus(1).
  Check({
      {"r presses rechne", main, 1, Char('r'), Click(1000, 0)},
      {"R too", main, 1, Char('R'), Click(1000, 0)},
      {"Alt+b presses beenden", main, 0, Char('b', true), Click(1001, 1)},
      {"Ctrl+r means nothing", main, 0, Char('r', false, true), Only(Kind::Nothing)},
      {"no such mnemonic", main, 0, Char('x'), Only(Kind::Nothing)},
      {"the letter after && is no mnemonic", mixed, 1, Char('s'), Only(Kind::Nothing)},
      {"the letter after &&& is", mixed, 1, Char('q'), Click(13, 4)},
      {"a disabled button's mnemonic does nothing", mixed, 1, Char('d'), Only(Kind::Nothing)},
      {"a button without tab stop still has its mnemonic", mixed, 1, Char('m'), Click(12, 3)},
      {"a static's mnemonic focuses the next control", mixed, 4, Char('n', true), Focus(1)},
      {"the info box's statics have none", InfoBox(), 3, Char('p'), Only(Kind::Nothing)},
  });
}

// Each special key takes exactly the modifiers listed; any extra or missing modifier turns the
// press into Nothing rather than some other action.
TEST(DialogKeyboardTest, HelpCloseAndWindowMenu) {
  const DialogLayout main = MainDialog();
  Check({
      {"F1 asks for help", main, 0, Key(DialogKey::F1), Only(Kind::Help)},
      {"F1 without focus too", main, -1, Key(DialogKey::F1), Only(Kind::Help)},
      {"Shift+F1 is not help", main, 0, Key(DialogKey::F1, true), Only(Kind::Nothing)},
      {"Ctrl+F1 is not help", main, 0, Key(DialogKey::F1, false, true), Only(Kind::Nothing)},
      {"Alt+F1 is not help", main, 0, Key(DialogKey::F1, false, false, true), Only(Kind::Nothing)},
      {"Alt+F4 closes", main, 0, Key(DialogKey::F4, false, false, true), Only(Kind::Close)},
      {"F4 alone does not", main, 0, Key(DialogKey::F4), Only(Kind::Nothing)},
      {"Alt+Space opens the window menu", main, 0, Key(DialogKey::Space, false, false, true), Only(Kind::SystemMenu)},
      {"Shift+F10 opens it", main, 0, Key(DialogKey::F10, true), Only(Kind::SystemMenu)},
      {"F10 alone does not", main, 0, Key(DialogKey::F10), Only(Kind::Nothing)},
      {"the Menu key opens it", main, 0, Key(DialogKey::Menu), Only(Kind::SystemMenu)},
      {"Shift+Menu too", main, 1, Key(DialogKey::Menu, true), Only(Kind::SystemMenu)},
      {"Ctrl+Menu does not", main, 1, Key(DialogKey::Menu, false, true), Only(Kind::Nothing)},
      {"other keys mean nothing", main, 0, Key(DialogKey::Other), Only(Kind::Nothing)},
  });
}

// The arrows with Ctrl are not the dialog's: they are the window's, as key
// messages, which is where the program finds them.
TEST(DialogKeyboardTest, CtrlWithAnArrowMovesNoFocus) {
  // Insert and Delete likewise mean nothing to the dialog, yet WindowMessage below still passes
  // them to the window as WM_KEYDOWN.
  const DialogLayout main = MainDialog();
  Check({
      {"Ctrl+Down", main, 0, Key(DialogKey::Down, false, true), Only(Kind::Nothing)},
      {"Ctrl+Shift+Left", main, 1, Key(DialogKey::Left, true, true), Only(Kind::Nothing)},
      {"Insert", main, 0, Key(DialogKey::Insert), Only(Kind::Nothing)},
      {"Delete", main, 0, Key(DialogKey::Delete), Only(Kind::Nothing)},
  });
}

// What the dialog's window is offered of a press before the rules above, as
// on Windows: characters as WM_CHAR, with Alt as WM_SYSCHAR, other keys (and
// letters with Ctrl) as WM_KEYDOWN with their virtual key, any other press
// with Alt (a system key) not at all.
TEST(DialogKeyboardTest, TheWindowSeesKeyMessages) {
  // A stroke and the message the window gets, or nullopt when it gets none.
  struct MessageCase {
    const char* name;
    KeyStroke stroke;
    std::optional<fw::WindowKeyMessage> message;
  } const cases[] = {
      {"a digit", Char('3'), fw::WindowKeyMessage{WM_CHAR, '3'}},
      {"plus", Char('+'), fw::WindowKeyMessage{WM_CHAR, '+'}},
      {"a character of code page 1252", Char('\344'), fw::WindowKeyMessage{WM_CHAR, 0xE4}},
      {"a mnemonic letter without Alt", Char('r'), fw::WindowKeyMessage{WM_CHAR, 'r'}},
      {"a letter with Alt is a system character", Char('r', true), fw::WindowKeyMessage{WM_SYSCHAR, 'r'}},
      {"so is a capital with Alt", Char('P', true), fw::WindowKeyMessage{WM_SYSCHAR, 'P'}},
      {"a letter with Alt and Ctrl", Char('p', true, true), std::nullopt},
      {"a letter with Ctrl is its capital's key", Char('z', false, true), fw::WindowKeyMessage{WM_KEYDOWN, 'Z'}},
      {"so is a capital", Char('Y', false, true), fw::WindowKeyMessage{WM_KEYDOWN, 'Y'}},
      {"another character with Ctrl", Char('+', false, true), std::nullopt},
      {"a letter of code page 1252 with Ctrl", Char('\344', false, true), std::nullopt},
      {"Insert", Key(DialogKey::Insert), fw::WindowKeyMessage{WM_KEYDOWN, VK_INSERT}},
      {"Delete", Key(DialogKey::Delete), fw::WindowKeyMessage{WM_KEYDOWN, VK_DELETE}},
      {"Ctrl+Left", Key(DialogKey::Left, false, true), fw::WindowKeyMessage{WM_KEYDOWN, VK_LEFT}},
      {"Ctrl+Shift+Up", Key(DialogKey::Up, true, true), fw::WindowKeyMessage{WM_KEYDOWN, VK_UP}},
      {"Right", Key(DialogKey::Right), fw::WindowKeyMessage{WM_KEYDOWN, VK_RIGHT}},
      {"Down", Key(DialogKey::Down), fw::WindowKeyMessage{WM_KEYDOWN, VK_DOWN}},
      {"Tab", Key(DialogKey::Tab), fw::WindowKeyMessage{WM_KEYDOWN, VK_TAB}},
      {"Enter", Key(DialogKey::Enter), fw::WindowKeyMessage{WM_KEYDOWN, VK_RETURN}},
      {"Escape", Key(DialogKey::Escape), fw::WindowKeyMessage{WM_KEYDOWN, VK_ESCAPE}},
      {"Space", Key(DialogKey::Space), fw::WindowKeyMessage{WM_KEYDOWN, VK_SPACE}},
      {"F1", Key(DialogKey::F1), fw::WindowKeyMessage{WM_KEYDOWN, VK_F1}},
      {"Shift+F10", Key(DialogKey::F10, true), fw::WindowKeyMessage{WM_KEYDOWN, VK_F10}},
      {"the Menu key", Key(DialogKey::Menu), fw::WindowKeyMessage{WM_KEYDOWN, VK_APPS}},
      {"Alt+Space", Key(DialogKey::Space, false, false, true), std::nullopt},
      {"Alt+F4", Key(DialogKey::F4, false, false, true), std::nullopt},
      {"another key", Key(DialogKey::Other), std::nullopt},
  };
  // Letters with Ctrl become WM_KEYDOWN with the capital because a letter's virtual key code is
  // its capital's character code; '\344' must come out as 0xE4, so the char is read as an unsigned
  // byte, not sign-extended.
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DialogKeyboard::WindowMessage(c.stroke), c.message);
  }
}

// A layout with no items: Tab and letters find nothing, Enter still falls back to IDOK, and focus
// index 7 is past the end and treated as no focus.
TEST(DialogKeyboardTest, EmptyDialog) {
  const DialogLayout empty = Layout({});
  Check({
      {"Tab", empty, -1, Key(DialogKey::Tab), Only(Kind::Nothing)},
      {"Enter", empty, -1, Key(DialogKey::Enter), Click(IDOK, -1)},
      {"a letter", empty, -1, Char('a'), Only(Kind::Nothing)},
      {"a focus out of range is no focus", empty, 7, Key(DialogKey::Space), Only(Kind::Nothing)},
  });
}

}  // namespace
