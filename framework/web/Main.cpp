// The program's entry point in the browser: installs the backend, runs the
// application object, and shows the page's end once it returns.
#include <string>

#include "ActiveBackend.h"
#include "AppMain.h"
#include "CWinApp.h"
#include "Codepage1252.h"
#include "PageImports.h"
#include "WebBackend.h"

int main() {
  int status = 0;
  {
    fw::WebBackend backend;
    fw::SetBackend(&backend);
    status = fw::AppMain();
    fw::SetBackend(nullptr);
  }
  const CWinApp* app = AfxGetApp();
  const std::string name = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "";
  pk_page_ended(fw::Codepage1252::ToUtf8(name).c_str());
  return status;
}
