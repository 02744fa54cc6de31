/*
 * Both overloads forward to CWinApp::ShowMessage, which shows the box.
 */
#include "AfxMessageBox.h"

#include "CWinApp.h"

int AfxMessageBox(const char* text, UINT type) { return CWinApp::ShowMessage(text, type); }

int AfxMessageBox(UINT promptId, UINT type) { return CWinApp::ShowMessage(promptId, type); }
