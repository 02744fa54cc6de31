#include "DialogManager.h"

#include <utility>

#include "DialogActionMessage.h"

namespace fw {

void DialogManager::End(INT_PTR result) {
  if (!m_ended) {
    m_ended = true;
    m_result = result;
  }
}

int DialogManager::SetControlText(int id, std::string text) {
  for (std::size_t i = 0; i < m_layout.controls.size(); ++i) {
    if (m_layout.controls[i].id == id) {
      m_layout.controls[i].SetText(std::move(text));
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool DialogManager::IsFocusable(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < m_layout.controls.size() &&
         m_layout.controls[static_cast<std::size_t>(index)].Focusable();
}

void DialogManager::Focus(int index) {
  m_focus = index;
  m_sink.SetFocus(index);
}

void DialogManager::Start() { Focus(m_layout.FirstFocus()); }

// The keyboard's rules are DialogKeyboard's; this carries out the answer,
// once the dialog's window has passed the press on.
void DialogManager::Key(const KeyStroke& stroke) {
  if (m_ended || stroke.logo) {
    return;
  }
  if (const std::optional<WindowKeyMessage> key = DialogKeyboard::WindowMessage(stroke);
      key && m_sink.OfferKey(*key, stroke)) {
    return;
  }
  const DialogAction action = DialogKeyboard::Translate(m_layout, m_focus, stroke);
  if (action.focus >= 0) {
    Focus(action.focus);
  }
  if (action.kind == DialogAction::Kind::SystemMenu) {
    m_sink.OpenWindowMenu(nullptr);
  } else if (const std::optional<DialogActionMessage> message = DialogActionMessage::Of(action)) {
    m_sink.Send(message->message, message->wParam, 0);
  }
}

void DialogManager::PressButton(int index) {
  if (m_ended || !IsFocusable(index)) {
    return;
  }
  Focus(index);
  const int id = m_layout.controls[static_cast<std::size_t>(index)].id;
  m_sink.Send(WM_COMMAND, MAKEWPARAM(id, static_cast<int>(BN_CLICKED)), 0);
}

int DialogManager::Pointer(const PointerEvent& event) {
  if (m_ended) {
    return -1;
  }
  const int button = m_layout.ButtonAt(event.at.x, event.at.y);
  if (button < 0) {
    PointerOnClient(event);
    return -1;
  }
  // A push button has no use for moves and releases of its own: its widget
  // tracks the press it took.
  return event.IsPress() && ButtonPressed(button, event.button) ? button : -1;
}

bool DialogManager::ButtonPressed(int index, MouseButton button) {
  if (m_ended || !WorksButtons(button) || !IsFocusable(index)) {
    return false;
  }
  Focus(index);
  return true;
}

void DialogManager::ButtonClicked(int index, MouseButton button) {
  if (WorksButtons(button)) {
    PressButton(index);
  }
}

void DialogManager::PointerOnClient(const PointerEvent& event) {
  if (m_ended) {
    return;
  }
  m_sink.Send(event.Message(), event.keys, event.Position());
  // The program has no use for the middle button: it opens the window menu,
  // which not every desktop's title bar offers.
  if (event.IsPress() && event.button == MouseButton::Middle && !m_ended) {
    m_sink.OpenWindowMenu(&event.at);
  }
}

void DialogManager::CloseRequested() {
  if (!m_ended) {
    m_sink.Send(WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

std::optional<LRESULT> DialogManager::DefaultProc(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_CLOSE:
      return m_sink.Send(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          // Close means Cancel.
          return m_sink.Send(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        case SC_KEYMENU:
          m_sink.OpenWindowMenu(nullptr);
          return 0;
        default:
          return std::nullopt;
      }
    case WM_COMMAND: {
      if (m_kind != Kind::Message) {
        return std::nullopt;
      }
      // A message box's buttons end it, and Cancel without a Cancel button
      // means OK.  Other commands, such as help, mean nothing to it.
      const int id = LOWORD(wParam);
      if (id == IDCANCEL && m_layout.IndexOfId(IDCANCEL) < 0) {
        End(IDOK);
      } else if (const int index = m_layout.IndexOfId(id);
                 index >= 0 && m_layout.controls[static_cast<std::size_t>(index)].kind == ControlKind::PushButton) {
        End(id);
      }
      return 0;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace fw
