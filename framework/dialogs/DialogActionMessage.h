#pragma once

#include <optional>

#include "AfxTypes.h"
#include "DialogKeyboard.h"

namespace fw {

// The window message with which a backend carries out a dialog keyboard
// action, as the dialog manager sends it to the dialog: a click is
// WM_COMMAND (id, BN_CLICKED), help the help command, close the window
// menu's Close.  Focus moves and the window menu are the backend's own, so
// they have none.
struct DialogActionMessage {
  UINT message;
  WPARAM wParam;

  static std::optional<DialogActionMessage> Of(const DialogAction& action) {
    switch (action.kind) {
      case DialogAction::Kind::Click:
        return DialogActionMessage{WM_COMMAND, MAKEWPARAM(action.id, static_cast<int>(BN_CLICKED))};
      case DialogAction::Kind::Help:
        return DialogActionMessage{WM_COMMAND, MAKEWPARAM(static_cast<int>(ID_HELP), 0)};
      case DialogAction::Kind::Close:
        return DialogActionMessage{WM_SYSCOMMAND, SC_CLOSE};
      case DialogAction::Kind::Focus:
      case DialogAction::Kind::SystemMenu:
      case DialogAction::Kind::Nothing:
        return std::nullopt;
    }
    return std::nullopt;
  }
};

}  // namespace fw
