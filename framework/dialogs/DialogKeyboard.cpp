/*
 * Turns a KeyStroke into a dialog action, from the layout and the focused control, or into the key
 * message the dialog's window sees first. Translate first treats a focus index that names no
 * focusable control as no focus, then decides by key. Step is the cyclic search shared by Tab, the
 * arrows and static-text mnemonics; GroupOf bounds arrow moves; Mnemonic matches labels.
 * WindowMessage maps keys to WM_KEYDOWN virtual keys or to WM_CHAR and WM_SYSCHAR characters.
 */
#include "DialogKeyboard.h"

#include <cctype>

#include "AfxTypes.h"

namespace fw {

namespace {

using Kind = DialogAction::Kind;

// The index doubles as the control to focus before the click and must be in range.
DialogAction ClickAction(const DialogLayout& layout, int index) {
  return DialogAction{Kind::Click, layout.controls[static_cast<std::size_t>(index)].id, index};
}

// Out of range or not focusable counts as no focus at all.
bool IsFocusedButton(const DialogLayout& layout, int focused) {
  return focused >= 0 && static_cast<std::size_t>(focused) < layout.controls.size() &&
         layout.controls[static_cast<std::size_t>(focused)].Focusable();
}

// The next control after `from` (or before it, backwards), cycling, that
// `accepts`; -1 if none does.  From -1 the search starts at the first (or
// the last) control.
template <typename Accepts>
int Step(const DialogLayout& layout, int from, bool backwards, Accepts accepts) {
  const int count = static_cast<int>(layout.controls.size());
  if (count == 0) {
    return -1;
  }
  int index = from;
  // An out-of-range start sits at one end so the first step wraps to the other: with three
  // controls, forward from -1 tests 0, 1, 2.
  if (index < 0 || index >= count) {
    index = backwards ? 0 : count - 1;
  }
  // At most one lap, so the start itself is tested last: forward from 1 of 3 tests 2, 0, 1.
  for (int step = 0; step < count; ++step) {
    index = backwards ? (index + count - 1) % count : (index + 1) % count;
    if (accepts(index)) {
      return index;
    }
  }
  return -1;
}

// The group of a control runs from the nearest control at or before it that
// starts a group (or the first control) to the control before the next one
// that starts a group.
int GroupOf(const DialogLayout& layout, int index) {
  // Scans from the first control on each call; control 0 always starts a group. With groupStart on
  // 2 and 5, control 4 belongs to group 2.
  int group = 0;
  for (int i = 0; i <= index; ++i) {
    if (i == 0 || layout.controls[static_cast<std::size_t>(i)].groupStart) {
      group = i;
    }
  }
  return group;
}

DialogAction Mnemonic(const DialogLayout& layout, char typed) {
  const char letter = LowerCp1252(typed);
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    const DialogControl& control = layout.controls[i];
    // Hidden or disabled controls never match; the first match in layout order wins, unless a
    // static text has nothing focusable after it, when the search goes on.
    if (control.label.mnemonic != letter || !control.visible || control.disabled) {
      continue;
    }
    const int index = static_cast<int>(i);
    if (control.kind == ControlKind::PushButton) {
      return ClickAction(layout, index);
    }
    if (control.kind == ControlKind::StaticText) {
      // Cycles, so a static text last in the layout gives the focus to the first focusable
      // control; tab stops are not required here.
      const int next =
          Step(layout, index, false, [&](int j) { return layout.controls[static_cast<std::size_t>(j)].Focusable(); });
      if (next >= 0) {
        return DialogAction{Kind::Focus, 0, next};
      }
    }
  }
  return {};
}

}  // namespace

DialogAction DialogKeyboard::Translate(const DialogLayout& layout, int focused, const KeyStroke& stroke) {
  const bool plain = !stroke.shift && !stroke.ctrl && !stroke.alt;
  // From here on, focused >= 0 alone means a valid focusable control.
  if (!IsFocusedButton(layout, focused)) {
    focused = -1;
  }
  switch (stroke.key) {
    case DialogKey::Tab: {
      if (stroke.ctrl || stroke.alt) {
        return {};
      }
      // From no focus, Tab starts at the first control and Shift+Tab at the last.
      const int next = Step(layout, focused, stroke.shift, [&](int i) {
        const DialogControl& control = layout.controls[static_cast<std::size_t>(i)];
        return control.tabStop && control.Focusable();
      });
      return next >= 0 ? DialogAction{Kind::Focus, 0, next} : DialogAction{};
    }
    case DialogKey::Left:
    case DialogKey::Right:
    case DialogKey::Up:
    case DialogKey::Down: {
      // The group comes from the focused control, so without one the arrows mean nothing.
      if (focused < 0 || stroke.ctrl || stroke.alt) {
        return {};
      }
      const bool backwards = stroke.key == DialogKey::Left || stroke.key == DialogKey::Up;
      const int group = GroupOf(layout, focused);
      const int next = Step(layout, focused, backwards, [&](int i) {
        return GroupOf(layout, i) == group && layout.controls[static_cast<std::size_t>(i)].Focusable();
      });
      // The search can come back to the focused control when it is its group's only focusable one;
      // that is Nothing, not a focus move.
      return next >= 0 && next != focused ? DialogAction{Kind::Focus, 0, next} : DialogAction{};
    }
    case DialogKey::Enter: {
      if (stroke.ctrl || stroke.alt) {
        return {};
      }
      // The focused control is clicked before any default button is looked for; Shift is allowed.
      if (focused >= 0) {
        return ClickAction(layout, focused);
      }
      for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        const DialogControl& control = layout.controls[i];
        if (control.isDefault && control.Focusable()) {
          return ClickAction(layout, static_cast<int>(i));
        }
      }
      // With no default button, IDOK is clicked without moving the focus, whether or not the
      // dialog has such a control.
      return DialogAction{Kind::Click, IDOK, -1};
    }
    case DialogKey::Space:
      // Alt+Space opens the window menu even with Shift held.
      if (stroke.alt && !stroke.ctrl) {
        return DialogAction{Kind::SystemMenu};
      }
      return plain && focused >= 0 ? ClickAction(layout, focused) : DialogAction{};
    case DialogKey::Escape:
      return plain ? DialogAction{Kind::Click, IDCANCEL, -1} : DialogAction{};
    case DialogKey::F1:
      return plain ? DialogAction{Kind::Help} : DialogAction{};
    case DialogKey::F4:
      return stroke.alt && !stroke.ctrl && !stroke.shift ? DialogAction{Kind::Close} : DialogAction{};
    case DialogKey::F10:
      return stroke.shift && !stroke.ctrl && !stroke.alt ? DialogAction{Kind::SystemMenu} : DialogAction{};
    case DialogKey::Menu:
      return !stroke.ctrl && !stroke.alt ? DialogAction{Kind::SystemMenu} : DialogAction{};
    case DialogKey::Character:
      // Alt is allowed, so Alt+letter and the letter alone do the same.
      return stroke.ctrl ? DialogAction{} : Mnemonic(layout, stroke.character);
    case DialogKey::Insert:
    case DialogKey::Delete:
    case DialogKey::Other:
      // These keys mean nothing to the dialog but still map to window messages below.
      break;
  }
  return {};
}

std::optional<WindowKeyMessage> DialogKeyboard::WindowMessage(const KeyStroke& stroke) {
  if (stroke.alt) {
    // A character typed with Alt is a system character; any other key with
    // Alt is the rules' alone.
    if (stroke.key == DialogKey::Character && !stroke.ctrl) {
      // The character goes as its unsigned byte, so code page 1252 characters above 127 are not
      // sign-extended.
      return WindowKeyMessage{WM_SYSCHAR, static_cast<unsigned char>(stroke.character)};
    }
    return std::nullopt;
  }
  UINT virtualKey = 0;
  switch (stroke.key) {
    case DialogKey::Character:
      if (stroke.ctrl) {
        // A letter with Ctrl is a key, as on Windows, whose virtual key is
        // the capital letter; other characters with Ctrl are nothing.
        const auto c = static_cast<unsigned char>(stroke.character);
        // The `c > 'z'` test leaves only ASCII letters, whatever isalpha says for bytes above 127:
        // Ctrl+a gives WM_KEYDOWN with 'A'.
        if (std::isalpha(c) == 0 || c > 'z') {
          return std::nullopt;
        }
        return WindowKeyMessage{WM_KEYDOWN, static_cast<WPARAM>(std::toupper(c))};
      }
      // Shift needs no handling of its own; the typed character already carries the case.
      return WindowKeyMessage{WM_CHAR, static_cast<unsigned char>(stroke.character)};
    case DialogKey::Tab:
      virtualKey = VK_TAB;
      break;
    case DialogKey::Enter:
      virtualKey = VK_RETURN;
      break;
    case DialogKey::Escape:
      virtualKey = VK_ESCAPE;
      break;
    case DialogKey::Space:
      virtualKey = VK_SPACE;
      break;
    case DialogKey::Left:
      virtualKey = VK_LEFT;
      break;
    case DialogKey::Right:
      virtualKey = VK_RIGHT;
      break;
    case DialogKey::Up:
      virtualKey = VK_UP;
      break;
    case DialogKey::Down:
      virtualKey = VK_DOWN;
      break;
    case DialogKey::F1:
      virtualKey = VK_F1;
      break;
    case DialogKey::F4:
      virtualKey = VK_F4;
      break;
    case DialogKey::F10:
      virtualKey = VK_F10;
      break;
    case DialogKey::Menu:
      virtualKey = VK_APPS;
      break;
    case DialogKey::Insert:
      virtualKey = VK_INSERT;
      break;
    case DialogKey::Delete:
      virtualKey = VK_DELETE;
      break;
    case DialogKey::Other:
      // Other has no virtual key, so the window is given no message.
      return std::nullopt;
  }
  // Shift and Ctrl are not carried in the message, only the virtual key.
  return WindowKeyMessage{WM_KEYDOWN, virtualKey};
}

}  // namespace fw
