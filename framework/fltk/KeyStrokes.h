#pragma once

#include <X11/Xlib.h>

#include "DialogKeyboard.h"

namespace fw {

// A key press as the framework's dialog keyboard reads it, from the X
// event alone: the key's unshifted symbol and the modifiers the event
// carries.  Nothing of earlier events counts, so a press sent by another
// program (XSendEvent) means what the same press on the keyboard means.
KeyStroke StrokeOfXKey(const XKeyEvent& event);

}  // namespace fw
