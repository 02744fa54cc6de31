#include "CDialog.h"

#include "ActiveBackend.h"
#include "ModuleState.h"

// clang-format off
BEGIN_MESSAGE_MAP(CDialog, CWnd)
  {WM_INITDIALOG, 0, 0, 0, [](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT {
     auto& dialog = static_cast<CDialog&>(target);
     // The data exchange of the initial values happens before the program's
     // own initialisation, which may rely on it.
     dialog.UpdateData(FALSE);
     return dialog.OnInitDialog();
   }},
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()
// clang-format on

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_templateId(templateId), m_parent(parent) {}

INT_PTR CDialog::DoModal() {
  std::vector<CWnd*>& running = fw::GetModuleState().runningDialogs;
  running.push_back(this);
  // Off the list again however the run ends, by a result or by an exception.
  struct Pop {
    std::vector<CWnd*>& running;
    ~Pop() { running.pop_back(); }
  } const pop{running};
  const HWND parent = m_parent != nullptr ? m_parent->m_hWnd : nullptr;
  return fw::GetBackend().RunModalDialog(*this, m_templateId, parent);
}

void CDialog::EndDialog(int result) {
  if (m_hWnd != nullptr) {
    fw::GetBackend().EndDialog(m_hWnd, result);
  }
}

BOOL CDialog::OnInitDialog() { return TRUE; }

void CDialog::OnOK() {
  UpdateData(TRUE);
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

CDialog* CDialog::Active() { return static_cast<CDialog*>(fw::GetModuleState().ActiveDialog()); }
