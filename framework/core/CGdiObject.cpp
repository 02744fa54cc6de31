/*
 * Owns a drawing object's backend handle: SetHandle replaces it and DeleteObject frees it.
 */
#include "CGdiObject.h"

#include "ActiveBackend.h"

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::DeleteObject() {
  // Only a created object is deleted; a second call returns FALSE.
  if (!m_created) {
    return FALSE;
  }
  // A failed creation leaves m_created set with a null handle, so there is nothing to free.
  if (m_hObject != nullptr) {
    fw::GetBackend().DeleteObject(m_hObject);
  }
  m_hObject = nullptr;
  m_created = false;
  return TRUE;
}

void CGdiObject::SetHandle(HGDIOBJ handle) {
  // Any handle held before is freed first, so creating the object again does not leak it.
  DeleteObject();
  m_hObject = handle;
  m_created = true;
}
