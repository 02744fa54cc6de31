#pragma once

#include "CDC.h"

class CWnd;

// The device context of a window's client area, for drawing outside the
// paint cycle.  Throws CResourceException when none can be obtained.
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* window);
};
