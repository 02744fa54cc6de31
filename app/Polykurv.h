#pragma once

#include "Afx.h"

// The application object: runs the main dialog and ends when it closes.
class CPolykurvApp : public CWinApp {
 public:
  CPolykurvApp();

  BOOL InitInstance() override;

  DECLARE_MESSAGE_MAP()
};

extern CPolykurvApp theApp;
