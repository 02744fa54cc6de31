#pragma once

// The dialog manager of the backends that draw their own dialogs: one
// dialog's laid-out controls and its keyboard focus, and the rules by which
// keys, the pointer and the close button become the dialog's window
// messages.
// A backend translates its native events into the calls below and carries
// out the answers through its DialogSink; message boxes run through the
// same class, with the one difference that they have no window object.

#include <optional>
#include <string>

#include "AfxTypes.h"
#include "DialogKeyboard.h"
#include "DialogLayout.h"
#include "PointerEvent.h"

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
  [[nodiscard]] bool IsMessageBox() const { return m_kind == Kind::Message; }

  // The text of the first control with id `id` (code page 1252): its
  // label and mnemonic follow.  Returns the control's index, or -1 where
  // there is none.
  int SetControlText(int id, std::string text);

  // EndDialog: the first result stays; input means nothing afterwards.
  void End(INT_PTR result);
  [[nodiscard]] bool Ended() const { return m_ended; }
  [[nodiscard]] INT_PTR Result() const { return m_result; }

  // The dialog is shown: the focus goes to the first tab stop.
  void Start();

  // Input, for the window that takes input now.
  void Key(const KeyStroke& stroke);
  // The pointer at a client position: on a push button the button's rule
  // (ButtonPressed), elsewhere the client area's (PointerOnClient).  Returns
  // the push button that takes the event, or -1: the backend's own widget
  // shows that button pressed until the release, and reports the click
  // through ButtonClicked.
  int Pointer(const PointerEvent& event);
  // A mouse button pressed on push button `index` where the backend's own
  // element found it (a page's button).  Only the left button works a push
  // button, and its press gives the button the focus; any other does
  // nothing there, so a middle press opens no window menu either.  Returns
  // whether the button takes the press.
  bool ButtonPressed(int index, MouseButton button);
  // Push button `index` was clicked with `button` (a touch or a screen
  // reader clicks as the left button): the left button presses it.
  void ButtonClicked(int index, MouseButton button);
  // The pointer on the client area outside the controls: the client area's
  // mouse message.  The middle button's press also opens the window menu.
  void PointerOnClient(const PointerEvent& event);
  // The window's close button.
  void CloseRequested();

  // The dialog manager's part of the default processing of a message:
  // Close means Cancel, the keyboard's window menu, and a message box's
  // buttons.  Nothing for a message it leaves to the backend.
  std::optional<LRESULT> DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // The one mouse button that works push buttons.
  static bool WorksButtons(MouseButton button) { return button == MouseButton::Left; }
  [[nodiscard]] bool IsFocusable(int index) const;
  void Focus(int index);
  void PressButton(int index);

  DialogLayout m_layout;
  Kind m_kind;
  DialogSink& m_sink;
  int m_focus = -1;
  bool m_ended = false;
  INT_PTR m_result = 0;
};

}  // namespace fw
