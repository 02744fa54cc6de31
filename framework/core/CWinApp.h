#pragma once

#include <string>

#include "CCmdTarget.h"

class CWnd;

// The application object.  Exactly one exists, as a static object of the
// program; the framework's start-up calls its InitInstance.
class CWinApp : public CCmdTarget {
 public:
  // With no name the framework takes the executable's name.
  explicit CWinApp(const char* appName = nullptr);
  ~CWinApp() override;

  // Called once at start.  Returning FALSE ends the program.
  virtual BOOL InitInstance();
  virtual int Run();
  virtual int ExitInstance();

  HICON LoadIcon(UINT id) const;

  // Asks for the classic three-dimensional control look, linked
  // statically.  Every supported platform draws controls that way already,
  // so this returns at once.
  BOOL Enable3dControlsStatic() { return TRUE; }

  // Calls the platform's help engine for `data` in the program's help file;
  // tells the user when the engine cannot be called.
  void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT);

  // A message box owned by the active dialog, captioned with the
  // application's name (AfxMessageBox); string `promptId` of the string
  // table, or `text`.
  static int ShowMessage(const char* text, UINT type);
  static int ShowMessage(UINT promptId, UINT type);

  // The reverse-DNS id by which a desktop knows the program: it names the
  // program's desktop entry and icon, and the backends give it to the
  // program's windows as their class, so the desktop matches the windows to
  // the entry.  Set it in the application object's constructor.
  void SetAppID(const char* appID) { m_pszAppID = appID; }

  CWnd* m_pMainWnd = nullptr;
  const char* m_pszAppName = nullptr;
  const char* m_pszAppID = nullptr;
  const char* m_pszExeName = nullptr;
  const char* m_pszHelpFilePath = nullptr;

  // Fills in the names from the executable's path; done by the start-up.
  void InitNames(const std::string& modulePath);

 protected:
  // The help command: asks the active dialog for its help context.
  void OnHelp();

 private:
  std::string m_appName;
  std::string m_exeName;
  std::string m_helpFilePath;

  DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();

// The class of the program's top-level windows: the application id, or
// else the application's name; empty without an application object.
const char* AfxGetAppWindowClass();
