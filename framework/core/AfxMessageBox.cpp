#include "AfxMessageBox.h"

#include "Backend.h"
#include "CString.h"
#include "CWinApp.h"
#include "CWnd.h"
#include "ModuleState.h"

int AfxMessageBox(const char* text, UINT type) {
  const CWinApp* app = AfxGetApp();
  const char* caption = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "";
  const CWnd* owner = fw::GetModuleState().ActiveDialog();
  // A message without an icon of its own gets the exclamation mark, so that
  // every error the framework reports looks like one.
  constexpr UINT kIconMask = 0x00F0;
  if ((type & kIconMask) == 0) {
    type |= MB_ICONEXCLAMATION;
  }
  return fw::GetBackend().ShowMessageBox(owner != nullptr ? owner->m_hWnd : nullptr, text, caption, type);
}

int AfxMessageBox(UINT promptId, UINT type) {
  CString text;
  text.LoadString(promptId);
  return AfxMessageBox(text.GetString(), type);
}
