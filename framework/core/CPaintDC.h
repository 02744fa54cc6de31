#pragma once

#include "CDC.h"

class CWnd;

// The device context of one WM_PAINT: begins painting on construction and
// ends it on destruction.  Throws CResourceException when painting cannot
// begin.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
};
