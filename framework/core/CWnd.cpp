/*
 * Implements the window object: while attached it is registered under its handle, and WindowProc
 * runs each message through the message map, falling back to the backend's default processing.
 * Commands go to the window's own command map first and then to the application. WindowProc
 * records the current message so that the default handlers can replay it through Default. Most
 * other methods pass this window's handle on to the backend.
 */
#include "CWnd.h"

#include "ActiveBackend.h"
#include "CDataExchange.h"
#include "ModuleState.h"
#include "WindowRegistry.h"

// Only an attached object unregisters, so the registry is left without a pointer to this object.
CWnd::~CWnd() {
  if (m_hWnd != nullptr) {
    Detach();
  }
}

void CWnd::Attach(HWND handle) {
  m_hWnd = handle;
  // Registering lets message delivery and key offers find this object from the handle.
  fw::RegisterWindow(handle, *this);
}

void CWnd::Detach() {
  fw::UnregisterWindow(m_hWnd);
  m_hWnd = nullptr;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Default() needs the message being handled; handlers may send further
  // messages to the same window, so the previous one is restored after.
  struct Restore {
    CurrentMessage& current;
    CurrentMessage saved;
    ~Restore() { current = saved; }
  } const restore{m_current, m_current};
  m_current = {message, wParam, lParam};
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) {
    // Messages the map leaves unhandled get the platform's processing.
    result = DefWindowProc(message, wParam, lParam);
  }
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_COMMAND:
      // A command taken by the window or the application yields 0 with no default processing;
      // otherwise it falls through to DefWindowProc.
      if (OnCommand(wParam, lParam)) {
        *result = 0;
        return TRUE;
      }
      return FALSE;
    default:
      // The lookup uses id and code 0, matching entries such as WM_INITDIALOG's; the thunk's
      // return becomes the message's result.
      if (const MessageMapEntry* entry = FindMessageEntry(message, 0, 0)) {
        *result = entry->thunk(*this, wParam, lParam);
        return TRUE;
      }
      return FALSE;
  }
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
  // WM_COMMAND packs the id in the low word and the code in the high word: wParam 0x00000001 gives
  // id 1 (IDOK) with code 0.
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (OnCmdMsg(id, code)) {
    return TRUE;
  }
  // Commands a window does not handle itself go on to the application.
  CCmdTarget* app = fw::GetModuleState().app;
  return app != nullptr && app->OnCmdMsg(id, code);
}

BOOL CWnd::PreTranslateMessage(MSG* /*msg*/) { return FALSE; }

LRESULT CWnd::Default() { return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A detached object has no native window, so default processing yields 0.
  if (m_hWnd == nullptr) {
    return 0;
  }
  return fw::GetBackend().DefaultProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return fw::GetBackend().Send(m_hWnd, message, wParam, lParam);
}

void CWnd::GetClientRect(LPRECT rect) const {
  // On failure the rectangle is zeroed, so callers always get defined edges.
  if (!fw::GetBackend().GetClientRect(m_hWnd, rect)) {
    *rect = RECT{0, 0, 0, 0};
  }
}

BOOL CWnd::IsIconic() const { return fw::GetBackend().IsIconic(m_hWnd); }

BOOL CWnd::ShowWindow(int command) { return fw::GetBackend().ShowWindow(m_hWnd, command); }

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) { return fw::GetBackend().SetIcon(m_hWnd, icon, bigIcon); }

CMenu* CWnd::GetSystemMenu(BOOL revert) {
  // The handle is fetched again on each call; the pointer returned is to a member and lives as
  // long as this object.
  m_systemMenu.m_hMenu = fw::GetBackend().GetSystemMenu(m_hWnd, revert);
  return m_systemMenu.m_hMenu != nullptr ? &m_systemMenu : nullptr;
}

BOOL CWnd::SetDlgItemText(int id, const char* text) {
  // A null text is sent as an empty string.
  return fw::GetBackend().SetControlText(m_hWnd, id, text != nullptr ? text : "");
}

fw::ClipboardCopy CWnd::CopyToClipboard(const RECT& picture, const char* text) {
  return fw::GetBackend().CopyToClipboard(m_hWnd, picture, text);
}

void CWnd::DescribeClientArea(const char* name, const char* description, const char* announcement, bool takesFocus) {
  fw::GetBackend().DescribeClientArea(m_hWnd, name, description, announcement, takesFocus);
}

void CWnd::DoDataExchange(CDataExchange* /*dx*/) {}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  // The result is TRUE whatever the exchange does.
  return TRUE;
}

// Each default handler ignores its arguments and replays m_current, so it must be called while
// WindowProc is handling that same message.
void CWnd::OnPaint() { Default(); }
void CWnd::OnSysCommand(UINT /*id*/, LPARAM /*lParam*/) { Default(); }
// The LRESULT of the default processing is reinterpreted as the cursor handle.
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
void CWnd::OnMouseMove(UINT /*flags*/, CPoint /*point*/) { Default(); }
void CWnd::OnLButtonDblClk(UINT /*flags*/, CPoint /*point*/) { Default(); }
void CWnd::OnLButtonUp(UINT /*flags*/, CPoint /*point*/) { Default(); }
void CWnd::OnRButtonDown(UINT /*flags*/, CPoint /*point*/) { Default(); }
