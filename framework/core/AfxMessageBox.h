#pragma once

#include "AfxTypes.h"

// Shows string `promptId` of the program's string table in a message box
// owned by the active dialog, captioned with the application's name.
int AfxMessageBox(UINT promptId, UINT type = MB_OK);
int AfxMessageBox(const char* text, UINT type = MB_OK);
