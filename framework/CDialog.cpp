/*
 * Runs a dialog modally through the backend and keeps a stack of the dialogs now running, so that
 * Active returns the innermost one. OK stores the controls' values before closing; Cancel closes
 * without them.
 */
#include "CDialog.h"

#include <vector>

#include "Backend.h"

namespace {

// A function-local static, so the stack exists at its first use whatever the order of static
// initialisation. Nested DoModal calls push and pop in last-in, first-out order.
std::vector<CDialog*>& ModalStack() {
  static std::vector<CDialog*> stack;
  return stack;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd){WM_INITDIALOG, 0, 0, 0,
                                 [](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT {
                                   auto& dialog = static_cast<CDialog&>(target);
                                   // The data exchange of the initial values happens before the program's
                                   // own initialisation, which may rely on it.
                                   dialog.UpdateData(FALSE);
                                   return dialog.OnInitDialog();
                                 }},
    ON_COMMAND(IDOK, OnOK) ON_COMMAND(IDCANCEL, OnCancel) END_MESSAGE_MAP()

        CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_templateId(templateId), m_parent(parent) {}

INT_PTR CDialog::DoModal() {
  ModalStack().push_back(this);
  const HWND parent = m_parent != nullptr ? m_parent->m_hWnd : nullptr;
  INT_PTR result = -1;
  // The catch pops this dialog before rethrowing, so an exception from the backend never leaves it
  // on the stack for Active to return.
  try {
    result = fw::GetBackend().RunModalDialog(*this, m_templateId, parent);
  } catch (...) {
    ModalStack().pop_back();
    throw;
  }
  ModalStack().pop_back();
  return result;
}

void CDialog::EndDialog(int result) {
  // Before the window exists, or after it is gone, EndDialog does nothing.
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

// Null while no modal dialog runs.
CDialog* CDialog::Active() { return ModalStack().empty() ? nullptr : ModalStack().back(); }
