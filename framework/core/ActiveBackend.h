#pragma once

#include "Backend.h"

namespace fw {

// The backend in use.  Set once at start, by the platform's entry point or
// by a test.
Backend& GetBackend();
void SetBackend(Backend* backend);

}  // namespace fw
