// The process entry point on Windows: installs the backend and runs the
// application object.
#include "Backend.h"
#include "Win32Backend.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int /*show*/) {
  int status = 0;
  {
    fw::Win32Backend backend(instance);
    fw::SetBackend(&backend);
    status = fw::AppMain();
    fw::SetBackend(nullptr);
  }
  return status;
}
