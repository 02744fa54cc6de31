#pragma once

#include <vector>

class CCmdTarget;
class CWnd;

namespace fw {

// What the framework knows of the running program as a whole: the
// application object and the modal dialogs that are running.  The
// application, window and dialog classes all read it, so none of them
// needs another's definition to find these.
struct ModuleState {
  // The application object, set while it exists.
  CCmdTarget* app = nullptr;
  // The modal dialogs running, innermost last.
  std::vector<CWnd*> runningDialogs;

  // The innermost modal dialog, or null.
  [[nodiscard]] CWnd* ActiveDialog() const { return runningDialogs.empty() ? nullptr : runningDialogs.back(); }
};

ModuleState& GetModuleState();

}  // namespace fw
