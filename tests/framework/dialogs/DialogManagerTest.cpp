// The dialog manager without a backend: what a key, the pointer or the
// close button makes it ask of the backend, for a dialog with a window
// object and for a message box without one.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AfxTypes.h"
#include "DialogManager.h"
#include "MessageBoxLayout.h"

namespace {

using fw::DialogKey;
using fw::DialogLayout;
using fw::DialogManager;
using fw::KeyStroke;
using fw::MouseButton;
using fw::PointerEvent;
using Action = PointerEvent::Action;
using Kind = DialogManager::Kind;

// The backend's side, as a log.  A dialog's window object handles its
// commands (as the program's message maps do), takes the key messages in
// `taken` before the rules see them, and leaves everything else to the
// default processing; a message box has no object, so all of its messages go
// to the default processing.
class RecordingSink : public fw::DialogSink {
 public:
  // The kind decides everything the sink does differently: only a Dialog can take key messages,
  // and only a Dialog's WM_COMMAND stops at the window instead of reaching the manager's default
  // processing.
  explicit RecordingSink(Kind kind) : m_kind(kind) {}
  // Must point at the manager before any Send that falls through to DefaultProc, since Send
  // dereferences it unchecked; Check sets it right after building the manager and before Start.
  DialogManager* manager = nullptr;
  std::vector<std::string> log;
  // The key messages the dialog's window takes; a stroke whose message is not here goes on to the
  // manager's rules.
  std::vector<fw::WindowKeyMessage> taken;

  // Returns true only for a Dialog whose taken list holds an equal message, so a message box never
  // takes a key. The log shows message and wParam as numbers, e.g. WM_KEYDOWN with VK_ESCAPE gives
  // "taken 256 27".
  bool OfferKey(const fw::WindowKeyMessage& key, const KeyStroke& /*stroke*/) override {
    if (m_kind != Kind::Dialog || std::find(taken.begin(), taken.end(), key) == taken.end()) {
      return false;
    }
    log.push_back("taken " + std::to_string(key.message) + " " + std::to_string(key.wParam));
    return true;
  }

  void SetFocus(int index) override { log.push_back("focus " + std::to_string(index)); }
  // A null point stands for a menu opened from the keyboard and logs plain "menu"; a point, from a
  // middle click, logs "menu at x,y" in client coordinates.
  void OpenWindowMenu(const POINT* at) override {
    log.push_back(at != nullptr ? "menu at " + std::to_string(at->x) + "," + std::to_string(at->y) : "menu");
  }
  // Logs first, then answers: a Dialog's WM_COMMAND returns 0 as if its window handled it, so the
  // dialog stays open; anything else goes to DefaultProc with lParam 0, and an empty answer
  // becomes 0. That is how a message box's command 2 ends it, and how a close request becomes
  // command 2.
  LRESULT Send(UINT message, WPARAM wParam, LPARAM /*lParam*/) override {
    log.push_back(Name(message, wParam));
    if (m_kind == Kind::Dialog && message == WM_COMMAND) {
      return 0;
    }
    return manager->DefaultProc(message, wParam, 0).value_or(0);
  }

 private:
  // Gives each message a short log name; commands log only LOWORD(wParam), the id, and
  // WM_SYSCOMMAND is compared with SC_CLOSE after masking off its low four bits.
  static std::string Name(UINT message, WPARAM wParam) {
    switch (message) {
      case WM_COMMAND:
        return "command " + std::to_string(LOWORD(wParam));
      case WM_SYSCOMMAND:
        return (wParam & 0xFFF0) == SC_CLOSE ? "close" : "syscommand " + std::to_string(wParam);
      case WM_LBUTTONDOWN:
        return "left button";
      case WM_LBUTTONDBLCLK:
        return "left double click";
      case WM_MBUTTONDOWN:
        return "middle button";
      case WM_RBUTTONDOWN:
        return "right button";
      case WM_RBUTTONUP:
        return "right button up";
      case WM_MOUSEMOVE:
        return "move";
      default:
        return "message " + std::to_string(message);
    }
  }

  Kind m_kind;
};

// An info box of 200 x 100 pixels: a static text across the top, then OK
// (the default) and a Help button side by side below it.
DialogLayout InfoBox() {
  // Control indices matter to every case: 0 is the static text, 1 OK (the one Start focuses), 2
  // Help with id 9. Button centres used later follow from the rects: 20 + 75 / 2 = 57 and 60 + 23
  // / 2 = 71 for OK, 105 + 37 = 142 for Help.
  DialogLayout layout;
  layout.width = 200;
  layout.height = 100;
  fw::DialogControl text;
  text.kind = fw::ControlKind::StaticText;
  text.visible = true;
  text.rect = {10, 10, 180, 20};
  layout.controls.push_back(text);
  fw::DialogControl ok = fw::MessageBoxLayout::OkButton();
  ok.rect = {20, 60, 75, 23};
  layout.controls.push_back(ok);
  // Starts as a copy of the OK button and overrides id, default, group and text; the label parsed
  // from "&Hilfe" gives the mnemonic 'h' that the key tests type.
  fw::DialogControl help = fw::MessageBoxLayout::OkButton();
  help.id = 9;
  help.isDefault = false;
  help.groupStart = false;
  help.text = "&Hilfe";
  help.label = fw::PrefixedText::Parse(help.text);
  help.rect = {105, 60, 75, 23};
  layout.controls.push_back(help);
  return layout;
}

PointerEvent At(Action action, MouseButton button, int x, int y) {
  return PointerEvent{action, button, POINT{x, y}, 0};
}

// A message box with a single OK button at index 0, which Start focuses.
DialogLayout OkBox() {
  DialogLayout layout;
  layout.controls.push_back(fw::MessageBoxLayout::OkButton());
  return layout;
}

// Only shift and alt are set here; the fourth flag stays false, and the character and the later
// logo-key flag are left to KeyStroke's braces in the cases that need them.
KeyStroke Key(DialogKey key, bool shift = false, bool alt = false) { return KeyStroke{key, 0, shift, false, alt}; }

struct Case {
  std::string name;
  Kind kind;
  std::function<void(DialogManager&)> act;
  // ended and result are compared only when ended is true, so cases that leave the dialog open may
  // leave result at 0.
  std::vector<std::string> log;  // after the start's "focus 1" (dialog) or "focus 0" (message box)
  bool ended = false;
  INT_PTR result = 0;
  std::vector<fw::WindowKeyMessage> taken = {};
};

// Every case gets a fresh sink and manager, so no state carries over. The start's single focus
// entry is asserted and then cleared, which leaves c.log to hold only what c.act causes.
void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink(c.kind);
    sink.taken = c.taken;
    DialogManager manager(c.kind == Kind::Dialog ? InfoBox() : OkBox(), c.kind, sink);
    sink.manager = &manager;
    manager.Start();
    ASSERT_EQ(sink.log, std::vector<std::string>{c.kind == Kind::Dialog ? "focus 1" : "focus 0"});
    sink.log.clear();
    c.act(manager);
    EXPECT_EQ(sink.log, c.log);
    EXPECT_EQ(manager.Ended(), c.ended);
    if (c.ended) {
      EXPECT_EQ(manager.Result(), c.result);
    }
  }
}

// Alt+F4 and the close button go through Send as a WM_SYSCOMMAND close, whose default processing
// sends command 2; calling DefaultProc directly logs only that command. A dialog's window takes
// the command and stays open, while a message box, whose only button is OK, ends with IDOK.
TEST(DialogManagerTest, CloseMeansCancel) {
  const auto altF4 = [](DialogManager& m) { m.Key(Key(DialogKey::F4, false, true)); };
  const auto closeButton = [](DialogManager& m) { m.CloseRequested(); };
  const auto windowMenuClose = [](DialogManager& m) { m.DefaultProc(WM_SYSCOMMAND, SC_CLOSE, 0); };
  const auto wmClose = [](DialogManager& m) { m.DefaultProc(WM_CLOSE, 0, 0); };
  Check({
      {"Alt+F4 in a dialog", Kind::Dialog, altF4, {"close", "command 2"}},
      {"the close button in a dialog", Kind::Dialog, closeButton, {"close", "command 2"}},
      {"the window menu's Close in a dialog", Kind::Dialog, windowMenuClose, {"command 2"}},
      {"WM_CLOSE in a dialog", Kind::Dialog, wmClose, {"command 2"}},
      {"Alt+F4 in a message box gives OK", Kind::Message, altF4, {"close", "command 2"}, true, IDOK},
      {"the close button in a message box", Kind::Message, closeButton, {"close", "command 2"}, true, IDOK},
  });
}

// Enter and Space focus the current button again before clicking it, so the log repeats "focus 1"
// or "focus 0". F1 sends command 57670 in both kinds, but the message box does not end on it.
// Alt+Space opens the menu without a point, as the keyboard does.
TEST(DialogManagerTest, KeysBecomeMessages) {
  const auto key = [](KeyStroke stroke) { return [stroke](DialogManager& m) { m.Key(stroke); }; };
  Check({
      {"Escape in a dialog", Kind::Dialog, key(Key(DialogKey::Escape)), {"command 2"}},
      {"Enter clicks the focused button", Kind::Dialog, key(Key(DialogKey::Enter)), {"focus 1", "command 1"}},
      {"Tab moves the focus and sends nothing", Kind::Dialog, key(Key(DialogKey::Tab)), {"focus 2"}},
      {"a mnemonic focuses and clicks",
       Kind::Dialog,
       key(KeyStroke{DialogKey::Character, 'h'}),
       {"focus 2", "command 9"}},
      {"F1 is the help command", Kind::Dialog, key(Key(DialogKey::F1)), {"command 57670"}},
      {"Alt+Space opens the window menu where the keyboard does",
       Kind::Dialog,
       key(Key(DialogKey::Space, false, true)),
       {"menu"}},
      {"Escape in a message box gives OK", Kind::Message, key(Key(DialogKey::Escape)), {"command 2"}, true, IDOK},
      {"Enter in a message box", Kind::Message, key(Key(DialogKey::Enter)), {"focus 0", "command 1"}, true, IDOK},
      {"Space in a message box", Kind::Message, key(Key(DialogKey::Space)), {"focus 0", "command 1"}, true, IDOK},
      {"F1 means nothing to a message box", Kind::Message, key(Key(DialogKey::F1)), {"command 57670"}},
  });
}

// The dialog's window sees each press first, as a key message, and what it
// takes the rules never see.
TEST(DialogManagerTest, TheWindowMayTakeAKeyFirst) {
  // The log shows these messages by number: WM_KEYDOWN is 256, WM_CHAR 258 and WM_SYSCHAR 262. The
  // taken list decides each case: an Alt stroke arrives as WM_SYSCHAR and so passes a list that
  // holds only the WM_CHAR. A message box ignores the list, and a stroke with the logo key logs
  // nothing even when its message is listed.
  const auto key = [](KeyStroke stroke) { return [stroke](DialogManager& m) { m.Key(stroke); }; };
  const fw::WindowKeyMessage escape{WM_KEYDOWN, VK_ESCAPE};
  const fw::WindowKeyMessage typedH{WM_CHAR, 'h'};
  const fw::WindowKeyMessage altH{WM_SYSCHAR, 'h'};
  Check({
      {"a key taken", Kind::Dialog, key(Key(DialogKey::Escape)), {"taken 256 27"}, false, 0, {escape}},
      {"a character taken",
       Kind::Dialog,
       key(KeyStroke{DialogKey::Character, 'h'}),
       {"taken 258 104"},
       false,
       0,
       {typedH}},
      {"a key left to the rules", Kind::Dialog, key(Key(DialogKey::Escape)), {"command 2"}, false, 0, {typedH}},
      {"with Alt the letter is a system character, which the window leaves to the mnemonic",
       Kind::Dialog,
       key(KeyStroke{DialogKey::Character, 'h', false, false, true}),
       {"focus 2", "command 9"},
       false,
       0,
       {typedH}},
      {"a system character taken",
       Kind::Dialog,
       key(KeyStroke{DialogKey::Character, 'h', false, false, true}),
       {"taken 262 104"},
       false,
       0,
       {altH}},
      {"a message box has no window to take it",
       Kind::Message,
       key(Key(DialogKey::Escape)),
       {"command 2"},
       true,
       IDOK,
       {escape}},
      // The logo key's combinations are the desktop's (Super+arrow places
      // windows): neither the window nor the rules see them.
      {"with the logo key held, nothing",
       Kind::Dialog,
       key(KeyStroke{DialogKey::Escape, 0, false, false, false, true}),
       {},
       false,
       0,
       {escape}},
      {"a logo key's mnemonic, nothing",
       Kind::Dialog,
       key(KeyStroke{DialogKey::Character, 'h', false, false, false, true}),
       {}},
  });
}

// Every push button with every mouse button, through both ways a backend
// reports the pointer: a position for the manager to hit-test, or the
// button's own element.  Only the left button presses or focuses a button;
// a middle click on one opens nothing either.
TEST(DialogManagerTest, OnlyTheLeftButtonWorksAPushButton) {
  // Two buttons times three mouse buttons give six pairs, each checked both ways. A left click
  // expects "focus N" from the press, then "focus N" again and "command id" from the click; the
  // middle and right buttons expect an empty log.
  struct PushButton {
    const char* name;
    int index;
    int id;
    POINT centre;
  };
  struct Mouse {
    const char* name;
    MouseButton button;
  };
  const PushButton buttons[] = {{"OK", 1, IDOK, {57, 71}}, {"Hilfe", 2, 9, {142, 71}}};
  const Mouse mice[] = {{"left", MouseButton::Left}, {"middle", MouseButton::Middle}, {"right", MouseButton::Right}};
  for (const PushButton& b : buttons) {
    for (const Mouse& m : mice) {
      const bool works = m.button == MouseButton::Left;
      const std::string focus = "focus " + std::to_string(b.index);
      const std::vector<std::string> click =
          works ? std::vector<std::string>{focus, "command " + std::to_string(b.id)} : std::vector<std::string>{};
      // Captures b and m by reference, which holds because Check runs the case before the loop
      // moves on. Pointer returns the index of the button that tracks the press, or -1.
      const auto press = [&](DialogManager& manager) {
        const int taken = manager.Pointer(At(Action::Press, m.button, b.centre.x, b.centre.y));
        EXPECT_EQ(taken, works ? b.index : -1) << "the button that tracks the press";
        manager.Pointer(At(Action::Release, m.button, b.centre.x, b.centre.y));
        manager.ButtonClicked(b.index, m.button);
      };
      const auto pressOnItsElement = [&](DialogManager& manager) {
        // The element path skips hit-testing: ButtonPressed is true, and focuses, only for the
        // left button.
        EXPECT_EQ(manager.ButtonPressed(b.index, m.button), works);
        manager.ButtonClicked(b.index, m.button);
      };
      const std::string name = std::string(m.name) + " button on " + b.name;
      std::vector<std::string> pressed = works ? std::vector<std::string>{focus} : std::vector<std::string>{};
      pressed.insert(pressed.end(), click.begin(), click.end());
      Check({
          {name + ", hit-tested by the manager", Kind::Dialog, press, pressed},
          {name + ", found by its element", Kind::Dialog, pressOnItsElement, pressed},
      });
    }
  }
}

// (5, 90) lies inside the 200 x 100 dialog but outside every control, and (50, 15) lies within the
// static text's rect, which still counts as client area. Index 7 is past the three controls. A
// double click on Help only focuses it, and the middle button logs its message before the menu.
TEST(DialogManagerTest, PointerInput) {
  Check({
      {"a double click on a button presses it as a single one",
       Kind::Dialog,
       [](DialogManager& m) { EXPECT_EQ(m.Pointer(At(Action::DoubleClick, MouseButton::Left, 142, 71)), 2); },
       {"focus 2"}},
      {"a move over a button is nobody's",
       Kind::Dialog,
       [](DialogManager& m) { EXPECT_EQ(m.Pointer(At(Action::Move, MouseButton::Left, 142, 71)), -1); },
       {}},
      {"a click on a static text does nothing",
       Kind::Dialog,
       [](DialogManager& m) { m.ButtonClicked(0, MouseButton::Left); },
       {}},
      {"a click outside the controls does nothing",
       Kind::Dialog,
       [](DialogManager& m) { m.ButtonClicked(7, MouseButton::Left); },
       {}},
      {"the pointer down on a static text keeps the focus",
       Kind::Dialog,
       [](DialogManager& m) { EXPECT_FALSE(m.ButtonPressed(0, MouseButton::Left)); },
       {}},
      {"the left button on the client area is its message",
       Kind::Dialog,
       [](DialogManager& m) { EXPECT_EQ(m.Pointer(At(Action::Press, MouseButton::Left, 5, 90)), -1); },
       {"left button"}},
      {"so is a double click",
       Kind::Dialog,
       [](DialogManager& m) { m.Pointer(At(Action::DoubleClick, MouseButton::Left, 5, 90)); },
       {"left double click"}},
      {"and the right button, down and up",
       Kind::Dialog,
       [](DialogManager& m) {
         m.Pointer(At(Action::Press, MouseButton::Right, 5, 90));
         m.Pointer(At(Action::Release, MouseButton::Right, 5, 90));
       },
       {"right button", "right button up"}},
      {"a click on the static text goes to the client area",
       Kind::Dialog,
       [](DialogManager& m) { m.Pointer(At(Action::Press, MouseButton::Right, 50, 15)); },
       {"right button"}},
      {"the middle button opens the window menu where it was pressed",
       Kind::Dialog,
       [](DialogManager& m) { m.Pointer(At(Action::Press, MouseButton::Middle, 30, 40)); },
       {"middle button", "menu at 30,40"}},
      {"where the page found the client area too",
       Kind::Dialog,
       [](DialogManager& m) { m.PointerOnClient(At(Action::Press, MouseButton::Middle, 30, 40)); },
       {"middle button", "menu at 30,40"}},
      {"a move is only passed on",
       Kind::Dialog,
       [](DialogManager& m) { m.Pointer(At(Action::Move, MouseButton::Left, 3, 4)); },
       {"move"}},
      {"OK ends a message box",
       Kind::Message,
       [](DialogManager& m) { m.ButtonClicked(0, MouseButton::Left); },
       {"focus 0", "command 1"},
       true,
       IDOK},
  });
}

// Once ended, the manager keeps its first result and sends nothing more, whatever input follows.
TEST(DialogManagerTest, AnEndedDialogTakesNoInput) {
  Check({
      {"the first result stays",
       Kind::Dialog,
       [](DialogManager& m) {
         m.End(IDCANCEL);
         m.End(IDOK);
       },
       {},
       true,
       IDCANCEL},
      {"keys, clicks and close after the end",
       Kind::Message,
       [](DialogManager& m) {
         m.End(IDOK);
         m.Key(Key(DialogKey::Escape));
         m.ButtonClicked(0, MouseButton::Left);
         EXPECT_FALSE(m.ButtonPressed(0, MouseButton::Left));
         EXPECT_EQ(m.Pointer(At(Action::Press, MouseButton::Middle, 0, 0)), -1);
         m.PointerOnClient(At(Action::Press, MouseButton::Middle, 0, 0));
         m.CloseRequested();
       },
       {},
       true,
       IDOK},
      {"a command ends a message box once",
       Kind::Message,
       [](DialogManager& m) {
         // The click ends the box with IDOK; the later IDCANCEL goes to DefaultProc directly, so
         // it is not logged and leaves the result unchanged.
         m.ButtonClicked(0, MouseButton::Left);
         m.DefaultProc(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
       },
       {"focus 0", "command 1"},
       true,
       IDOK},
  });
}

// DefaultProc returns a value only for what the manager handles itself: SC_KEYMENU gives 0 and
// opens the keyboard menu. An empty optional leaves the message to the backend, and in a dialog
// that includes its WM_COMMAND.
TEST(DialogManagerTest, TheKeyboardsWindowMenuIsTheManagers) {
  Check({
      {"SC_KEYMENU opens the window menu",
       Kind::Dialog,
       [](DialogManager& m) { EXPECT_EQ(m.DefaultProc(WM_SYSCOMMAND, SC_KEYMENU, 0), LRESULT{0}); },
       {"menu"}},
      {"other commands are the backend's",
       Kind::Dialog,
       [](DialogManager& m) {
         EXPECT_FALSE(m.DefaultProc(WM_SYSCOMMAND, SC_MINIMIZE, 0).has_value());
         EXPECT_FALSE(m.DefaultProc(WM_PAINT, 0, 0).has_value());
         EXPECT_FALSE(m.DefaultProc(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0).has_value()) << "a dialog's command";
       },
       {}},
  });
}

}  // namespace
