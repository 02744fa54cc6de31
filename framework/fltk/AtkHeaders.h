#pragma once

// The framework's types first: GLib defines TRUE and FALSE as macros, which
// AfxTypes.h declares as constants.
#include "AfxTypes.h"
// Then ATK and GLib.
#include <atk/atk.h>
