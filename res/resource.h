// Resource ids of Polykurv. This header is read both by the C++ compilers and
// by the resource compiler, so it holds nothing but plain #define lines.
#pragma once

// Dialog templates
#define IDD_INFOBOX 100
#define IDD_POLYKURV_DIALOG 102

// Strings
#define IDS_INFOBOX 101

// Icon
#define IDR_MAINICON 128

// Controls of the main dialog
#define IDC_RECHNE 1000
#define IDC_BEENDEN 1001

// System-menu command of the info entry; a multiple of 16, because the
// system-command handler compares the id with its low four bits cleared.
#define IDM_INFOBOX 0x0010

// The framework's own strings, shown in its error boxes.
#define AFX_IDS_RESOURCE_EXCEPTION 61474
#define AFX_IDS_HELP_FAILED 61703
