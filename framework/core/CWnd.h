#pragma once

#include "AfxTypes.h"
#include "CCmdTarget.h"
#include "CMenu.h"
#include "CPoint.h"
#include "CRect.h"
#include "ClipboardCopy.h"

class CDataExchange;

// Whether Shift (VK_SHIFT), Ctrl (VK_CONTROL) or Alt (VK_MENU) was held with
// the key message that PreTranslateMessage is being offered, as the backend
// that offers it saw the press.
bool AfxIsKeyHeld(UINT virtualKey);

// A window object attached to a native window of the backend.
class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  ~CWnd() override;

  [[nodiscard]] HWND GetSafeHwnd() const { return m_hWnd; }
  // A backend attaches the window object to the native window it made for
  // it, and detaches it before the window goes.  A window object that goes
  // while attached detaches itself.
  void Attach(HWND handle);
  void Detach();

  // Every message of the window comes through here: the message map first
  // (OnWndMsg), the default processing for whatever it does not handle.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // Sees each key message (WM_KEYDOWN, WM_CHAR, WM_SYSCHAR) meant for the dialog or
  // one of its controls before the dialog manager does; TRUE takes it, and
  // the dialog manager never sees it.  AfxIsKeyHeld tells the modifiers
  // held.  By default no message is taken.
  virtual BOOL PreTranslateMessage(MSG* msg);

  // The platform's processing of the message being handled right now.
  LRESULT Default();
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void GetClientRect(LPRECT rect) const;
  [[nodiscard]] BOOL IsIconic() const;
  BOOL ShowWindow(int command);
  HICON SetIcon(HICON icon, BOOL bigIcon);
  CMenu* GetSystemMenu(BOOL revert);
  // The text of the dialog's control `id`, in code page 1252
  // (fw::Backend::SetControlText).
  BOOL SetDlgItemText(int id, const char* text);
  // Tells a screen reader what the client area shows; `announcement`, when
  // not empty, is read once, and `takesFocus` makes the client area the
  // accessible focus (fw::Backend::DescribeClientArea).
  void DescribeClientArea(const char* name, const char* description, const char* announcement = "",
                          bool takesFocus = false);

  // Puts `text` and, unless `picture` is empty, those pixels of the client
  // area on the clipboard (fw::Backend::CopyToClipboard).
  fw::ClipboardCopy CopyToClipboard(const RECT& picture, const char* text);

  virtual void DoDataExchange(CDataExchange* dx);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  // The help context of this window, 0 when it has none.
  [[nodiscard]] virtual DWORD GetHelpContext() const { return 0; }

  HWND m_hWnd = nullptr;

 protected:
  // Default handlers; each hands the current message to Default().
  void OnPaint();
  void OnSysCommand(UINT id, LPARAM lParam);
  HCURSOR OnQueryDragIcon();
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);

 private:
  struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  CurrentMessage m_current{0, 0, 0};
  CMenu m_systemMenu;
};
