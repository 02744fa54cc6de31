// The process entry point on Windows: installs the backend and runs the
// application object.
#include <cstdio>

#include "Backend.h"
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
      std::fputs("Polykurv: the main window could not be created\n", stderr);
      status = 1;
    }
  }
  return status;
}
