#pragma once

#include "AfxTypes.h"

class CWnd;

namespace fw {

// Which window object each native window belongs to, by its handle.  A
// window object enters itself when it is attached to its window
// (CWnd::Attach) and leaves when it is detached.
CWnd* WindowFromHandle(HWND window);
void RegisterWindow(HWND handle, CWnd& window);
void UnregisterWindow(HWND handle);

}  // namespace fw
