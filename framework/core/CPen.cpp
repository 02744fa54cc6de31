/*
 * Creates a pen's backend handle and records its description for selection into a device.
 */
#include "CPen.h"

#include "ActiveBackend.h"

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  m_desc = {style, width, color};
  SetHandle(fw::GetBackend().CreatePen(m_desc));
  return m_hObject != nullptr;
}
