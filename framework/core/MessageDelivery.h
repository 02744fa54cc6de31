#pragma once

#include "AfxTypes.h"

class CWnd;

namespace fw {

// Delivers a message to a window object: the message map first, then the
// default processing.  A framework exception thrown by a handler ends that
// handler and is reported to the user here, as the platform's message
// dispatch would.
LRESULT Deliver(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam);

// Sends a message to a window: to its window object if it has one, else
// (a message box) to the backend's default processing.
LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace fw
