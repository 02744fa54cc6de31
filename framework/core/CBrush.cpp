/*
 * Stores the colour, then asks the backend for a handle; FALSE when none comes.
 */
#include "CBrush.h"

#include "ActiveBackend.h"

BOOL CBrush::CreateSolidBrush(COLORREF color) {
  m_desc = {color};
  SetHandle(fw::GetBackend().CreateBrush(m_desc));
  return m_hObject != nullptr;
}
