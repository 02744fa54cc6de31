#pragma once

#include "AfxTypes.h"

// A menu owned by the platform, such as a window's system menu.
class CMenu {
 public:
  CMenu() = default;
  explicit CMenu(HMENU menu) : m_hMenu(menu) {}

  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);

  HMENU m_hMenu = nullptr;
};
