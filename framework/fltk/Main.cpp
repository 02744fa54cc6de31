// The process entry point on Linux: opens the display, installs the backend
// and runs the application object.
#include <FL/Fl.H>
#include <FL/x.H>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ActiveBackend.h"
#include "AppMain.h"
#include "FltkBackend.h"
#include "XftFontCache.h"

namespace {

// The connection to the X server is gone (the server ended or the network
// broke): nothing more can be shown, so the program ends at once.
int DisplayLost(Display* /*display*/) {
  std::fprintf(stderr, "%s: lost the connection to the display \"%s\"\n", program_invocation_short_name,
               XDisplayName(nullptr));
  std::fflush(stderr);
  std::_Exit(1);
}

// FLTK ends the process through this handler when it cannot go on; the
// user gets the program's own line and a failure status.
void FatalError(const char* format, ...) {
  char detail[256] = "";
  va_list args;
  va_start(args, format);
  std::vsnprintf(detail, sizeof detail, format, args);
  va_end(args);
  detail[std::strcspn(detail, "\n")] = '\0';
  std::fprintf(stderr, "%s: the window system failed: %s\n", program_invocation_short_name, detail);
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    const char* name = XDisplayName(nullptr);
    if (name == nullptr || *name == '\0') {
      std::fprintf(stderr, "%s: no display: DISPLAY is not set\n", program_invocation_short_name);
    } else {
      std::fprintf(stderr, "%s: cannot open display \"%s\"\n", program_invocation_short_name, name);
    }
    return 1;
  }
  Fl::fatal = &FatalError;
  if (!fw::XftFontCache::AnyFontInstalled()) {
    std::fprintf(stderr, "%s: no fonts are installed (fontconfig lists none), so no text can be shown\n",
                 program_invocation_short_name);
    XCloseDisplay(display);
    return 1;
  }
  fl_open_display(display);
  XSetIOErrorHandler(&DisplayLost);

  int status = 0;
  {
    fw::FltkBackend backend;
    fw::SetBackend(&backend);
    status = fw::AppMain();
    Fl::flush();
    fw::SetBackend(nullptr);
  }
  // Closing the connection also frees what Xft and fontconfig keep per
  // display, such as the fonts they cache.
  fl_close_display();
  return status;
}
