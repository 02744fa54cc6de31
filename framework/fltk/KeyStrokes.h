#pragma once

#include "DialogKeyboard.h"

namespace fw {

// The key press FLTK is delivering now (Fl::event_key and
// Fl::event_state), as the framework's dialog keyboard reads it.  It reads
// nothing but the event itself, so a press sent by another program means
// what the same press on the keyboard means.
KeyStroke StrokeOfEvent();

}  // namespace fw
