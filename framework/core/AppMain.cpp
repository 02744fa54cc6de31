/*
 * Returns 1 without an application object. If InitInstance fails, ExitInstance's code is returned
 * and Run never starts.
 */
#include "AppMain.h"

#include "ActiveBackend.h"
#include "CWinApp.h"

namespace fw {

int AppMain() {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) {
    return 1;
  }
  app->InitNames(GetBackend().ModulePath());
  if (!app->InitInstance()) {
    return app->ExitInstance();
  }
  return app->Run();
}

}  // namespace fw
