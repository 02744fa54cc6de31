#pragma once

// The dialog manager of the backends that draw their own dialogs: one
// dialog's laid-out controls and its keyboard focus, and the rules by which
// keys, clicks and the close button become the dialog's window messages.
// A backend translates its native events into the calls below and carries
// out the answers through its DialogSink; message boxes run through the
// same class, with the one difference that they have no window object.

#include <optional>

#include "AfxTypes.h"
#include "DialogKeyboard.h"
#include "DialogLayout.h"

namespace fw {

// What a backend does for the dialog manager, on its widgets, its page or
// its records.
class DialogSink {
 public:
  // Shows the keyboard focus on control `index` (-1: on none).
  virtual void SetFocus(int index) = 0;
  // Opens the window menu: at `at` (client coordinates) for a click, or
  // where the keyboard opens it (the window's top-left corner) if null.
  virtual void OpenWindowMenu(const POINT* at) = 0;
  // Sends a message to the dialog: its window object's message map and then
  // the default processing, or for a window without an object (a message
  // box) the default processing alone, which ends in DialogManager's.
  virtual LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // Offers a key message of `stroke` to the dialog's window object before
  // the keyboard's rules see the press (fw::PreTranslateKey); whether the
  // window took it.  A window without an object takes none.
  virtual bool OfferKey(const WindowKeyMessage& key, const KeyStroke& stroke) = 0;

 protected:
  virtual ~DialogSink() = default;
};

class DialogManager {
 public:
  enum class Kind {
    Dialog,   // made from a template, for a window object
    Message,  // a message box: no window object, its buttons end it
  };

  DialogManager(DialogLayout layout, Kind kind, DialogSink& sink)
      : m_layout(std::move(layout)), m_kind(kind), m_sink(sink) {}

  [[nodiscard]] const DialogLayout& Layout() const { return m_layout; }
  [[nodiscard]] int Focused() const { return m_focus; }

  // EndDialog: the first result stays; input means nothing afterwards.
  void End(INT_PTR result);
  [[nodiscard]] bool Ended() const { return m_ended; }
  [[nodiscard]] INT_PTR Result() const { return m_result; }

  // The dialog is shown: the focus goes to the first tab stop.
  void Start();

  // Input, for the window that takes input now.
  void Key(const KeyStroke& stroke);
  // A push button was clicked (mouse, touch, screen reader).
  void PressButton(int index);
  // The pointer pressed on a control: a push button takes the focus.
  void PressControl(int index);
  // A mouse message on the client area outside the controls.
  void Mouse(UINT message, WPARAM flags, LPARAM position);
  // The window's close button.
  void CloseRequested();

  // The dialog manager's part of the default processing of a message:
  // Close means Cancel, the keyboard's window menu, and a message box's
  // buttons.  Nothing for a message it leaves to the backend.
  std::optional<LRESULT> DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  [[nodiscard]] bool IsFocusable(int index) const;
  void Focus(int index);

  DialogLayout m_layout;
  Kind m_kind;
  DialogSink& m_sink;
  int m_focus = -1;
  bool m_ended = false;
  INT_PTR m_result = 0;
};

}  // namespace fw
