#pragma once

#include "CWnd.h"

// A dialog built from a dialog template of the program's resources.
class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);

  // Runs the dialog modally; returns the value passed to EndDialog, or -1
  // when the dialog could not be created.
  virtual INT_PTR DoModal();
  void EndDialog(int result);

  // Called on WM_INITDIALOG; TRUE lets the system set the focus.
  virtual BOOL OnInitDialog();

  [[nodiscard]] DWORD GetHelpContext() const override { return HID_BASE_RESOURCE + m_nIDHelp; }

  // The dialog that the user is working in: the innermost modal dialog
  // running, or null.
  static CDialog* Active();

 protected:
  // The OK and Cancel commands (the default button, Enter, Escape, Close).
  virtual void OnOK();
  virtual void OnCancel();

  UINT m_nIDHelp;

 private:
  UINT m_templateId;
  CWnd* m_parent;

  DECLARE_MESSAGE_MAP()
};
