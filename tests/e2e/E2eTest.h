#pragma once

#include "Image.h"
#include "SessionTest.h"

// A session test that presses "&rechne".
class E2eTest : public SessionTest {
 protected:
  // Presses "&rechne" (by its key; the ways of pressing it have their own
  // test) and returns the settled plot.
  Image Rechne();
};
