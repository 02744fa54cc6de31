// The process entry point on Windows: installs the backend and runs the
// application object.
#include <cstdio>
#include <string>

#include "ActiveBackend.h"
#include "AppMain.h"
#include "Win32Backend.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int /*show*/) {
  int status = 0;
  {
    fw::Win32Backend backend(instance);
    fw::SetBackend(&backend);
    status = fw::AppMain();
    fw::SetBackend(nullptr);
    // The program ignores the result of its dialog; a dialog that could not
    // even be created (no window system to show it on) still must not look
    // like a normal end.
    if (status == 0 && backend.DialogFailed()) {
      // Named after the executable, as the platform's own messages are.
      const std::string path = backend.ModulePath();
      const std::size_t slash = path.find_last_of("\\/");
      std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
      if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos) {
        name.resize(dot);
      }
      std::fprintf(stderr, "%s: the main window could not be created\n", name.c_str());
      status = 1;
    }
  }
  return status;
}
