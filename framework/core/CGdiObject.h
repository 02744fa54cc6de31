#pragma once

#include "AfxTypes.h"

// A drawing object (pen, brush, font) with its platform handle.  The object
// owns the handle and deletes it when it goes away.
class CGdiObject {
 public:
  CGdiObject() = default;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  virtual ~CGdiObject();

  BOOL DeleteObject();
  [[nodiscard]] HGDIOBJ GetSafeHandle() const { return m_hObject; }

 protected:
  void SetHandle(HGDIOBJ handle);

  HGDIOBJ m_hObject = nullptr;
  bool m_created = false;
};
