/*
 * Adds items to a platform menu through the backend; needs a menu handle.
 */
#include "CMenu.h"

#include "ActiveBackend.h"

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text) {
  if (m_hMenu == nullptr) {
    return FALSE;
  }
  return fw::GetBackend().AppendMenuItem(m_hMenu, flags, id, text);
}
