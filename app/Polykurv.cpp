#include "Polykurv.h"

#include "PolykurvDlg.h"

BEGIN_MESSAGE_MAP(CPolykurvApp, CWinApp)
  ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CPolykurvApp theApp;

// The name is given rather than taken from the executable, which Linux
// distributions install in lower case; it is the caption of the
// framework's message boxes.
CPolykurvApp::CPolykurvApp() : CWinApp("Polykurv") { SetAppID("io.github.polykurv.Polykurv"); }

BOOL CPolykurvApp::InitInstance() {
  Enable3dControlsStatic();

  CPolykurvDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();

  // The dialog has closed: end the program rather than run a message loop.
  return FALSE;
}
