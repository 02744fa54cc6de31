#pragma once

#include "AfxTypes.h"

class Fl_Window;

namespace fw {

// A window's big and small icon (WM_SETICON), handed to the desktop, which
// shows them in the title bar, the task bar and for the minimised window.
class WindowIcons {
 public:
  // Sets one of them and returns the one before.
  HICON Set(Fl_Window& window, HICON icon, bool big);
  void Apply(Fl_Window& window) const;

 private:
  HICON m_big = nullptr;
  HICON m_small = nullptr;
};

}  // namespace fw
