#pragma once

#include "AfxTypes.h"

class CWnd;

namespace fw {

// Which window object a backend's native window belongs to.  A backend
// attaches the object when it has made the window and detaches it before
// the window goes.
CWnd* WindowFromHandle(HWND window);
void AttachWindow(CWnd& window, HWND handle);
void DetachWindow(CWnd& window);

}  // namespace fw
