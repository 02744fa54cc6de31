/*
 * Implements the application object, which registers itself in the module state when constructed,
 * so AfxGetApp, message boxes, help and the routing of unhandled commands find it. InitNames
 * derives the executable, application and help-file names from the module path and must run before
 * those names are read. WinHelp and ShowMessage attach to the innermost running modal dialog, or
 * the main window, so the box or help appears over what the user is working in.
 */
#include "CWinApp.h"

#include "ActiveBackend.h"
#include "CString.h"
#include "CWnd.h"
#include "ModuleState.h"

namespace {

// String shown when the help engine cannot be called.
constexpr UINT AFX_IDP_FAILED_TO_LAUNCH_HELP = 61703;

}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName) { fw::GetModuleState().app = this; }

// Clears the registration only while it is still this object's, leaving any other registered
// object in place.
CWinApp::~CWinApp() {
  fw::ModuleState& state = fw::GetModuleState();
  if (state.app == this) {
    state.app = nullptr;
  }
}

CWinApp* AfxGetApp() { return static_cast<CWinApp*>(fw::GetModuleState().app); }

const char* AfxGetAppWindowClass() {
  const CWinApp* app = AfxGetApp();
  if (app == nullptr) {
    return "";
  }
  if (app->m_pszAppID != nullptr) {
    return app->m_pszAppID;
  }
  // Falls back to the application name and then to an empty string, so callers never get null.
  return app->m_pszAppName != nullptr ? app->m_pszAppName : "";
}

void CWinApp::InitNames(const std::string& modulePath) {
  const std::size_t slash = modulePath.find_last_of("/\\");
  // From "C:\apps\tool.v2\game.exe" the file is "game.exe" and the executable name "game".
  const std::string file = slash == std::string::npos ? modulePath : modulePath.substr(slash + 1);
  const std::size_t dot = file.find_last_of('.');
  m_exeName = dot == std::string::npos ? file : file.substr(0, dot);
  // The c_str pointers stay valid only while their member strings are left alone; change a string
  // and its pointer together.
  m_pszExeName = m_exeName.c_str();
  if (m_pszAppName == nullptr) {
    m_appName = m_exeName;
    m_pszAppName = m_appName.c_str();
  }
  // The help file is named after the executable.
  const std::size_t pathDot = modulePath.find_last_of('.');
  // A dot before the last separator belongs to a directory: "dir.v2/app" gets "dir.v2/app.HLP",
  // not "dir.HLP".
  const bool hasExtension = pathDot != std::string::npos && (slash == std::string::npos || pathDot > slash);
  m_helpFilePath = (hasExtension ? modulePath.substr(0, pathDot) : modulePath) + ".HLP";
  m_pszHelpFilePath = m_helpFilePath.c_str();
}

BOOL CWinApp::InitInstance() { return TRUE; }

// Run hands back whatever ExitInstance returns.
int CWinApp::Run() { return ExitInstance(); }

int CWinApp::ExitInstance() { return 0; }

HICON CWinApp::LoadIcon(UINT id) const { return fw::GetBackend().IconFromResource(static_cast<WORD>(id)); }

void CWinApp::WinHelp(DWORD_PTR data, UINT command) {
  // Help is owned by the active dialog, else the main window; with neither the handle is null.
  CWnd* window = fw::GetModuleState().ActiveDialog();
  if (window == nullptr) {
    window = m_pMainWnd;
  }
  const HWND handle = window != nullptr ? window->m_hWnd : nullptr;
  const char* file = m_pszHelpFilePath != nullptr ? m_pszHelpFilePath : "";
  // A failure is reported through ShowMessage, so the message is captioned and owned like any
  // other framework message.
  if (!fw::GetBackend().CallHelpEngine(handle, file, command, data)) {
    ShowMessage(AFX_IDP_FAILED_TO_LAUNCH_HELP, MB_OK);
  }
}

int CWinApp::ShowMessage(const char* text, UINT type) {
  const CWinApp* app = AfxGetApp();
  const char* caption = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "";
  // The box is owned by the active dialog's window so it stays over it; without one the owner is
  // null.
  const CWnd* owner = fw::GetModuleState().ActiveDialog();
  // A message without an icon of its own gets the exclamation mark, so that
  // every error the framework reports looks like one.
  constexpr UINT kIconMask = 0x00F0;
  if ((type & kIconMask) == 0) {
    type |= MB_ICONEXCLAMATION;
  }
  return fw::GetBackend().ShowMessageBox(owner != nullptr ? owner->m_hWnd : nullptr, text, caption, type);
}

int CWinApp::ShowMessage(UINT promptId, UINT type) {
  CString text;
  // A missing string leaves the text empty, so an empty message is shown rather than nothing.
  text.LoadString(promptId);
  return ShowMessage(text.GetString(), type);
}

void CWinApp::OnHelp() {
  const CWnd* dialog = fw::GetModuleState().ActiveDialog();
  // Without an active dialog, or with a context of 0, no help is called.
  const DWORD context = dialog != nullptr ? dialog->GetHelpContext() : 0;
  if (context != 0) {
    WinHelp(context, HELP_CONTEXT);
  }
}
