// Resource ids of Polykurv. This header is read both by the C++ compilers and
// by the resource compiler, so it holds nothing but plain #define lines.
#pragma once

// Dialog templates
#define IDD_INFOBOX 100
#define IDD_POLYKURV_DIALOG 102
#define IDD_POLYNOM 103

// Strings
#define IDS_INFOBOX 101
#define IDS_POLYNOM 104

// Icon
#define IDR_MAINICON 128

// Controls of the main dialog
#define IDC_RECHNE 1000
#define IDC_BEENDEN 1001

// Controls of the box "Knoten und Polynom"
#define IDC_KOPIEREN 1002
#define IDC_POLYNOM_KOPF 1003
#define IDC_POLYNOM_NR 1004
#define IDC_POLYNOM_X 1005
#define IDC_POLYNOM_Y 1006
#define IDC_POLYNOM_TITEL 1007
#define IDC_POLYNOM_TERM 1008
#define IDC_POLYNOM_GRAD 1009
#define IDC_POLYNOM_STATUS 1010

// System-menu commands of the info entry and of the box "Knoten und
// Polynom"; multiples of 16, because the system-command handler compares the
// id with its low four bits cleared.
#define IDM_INFOBOX 0x0010
#define IDM_POLYNOM 0x0020

// The framework's own strings, shown in its error boxes.
#define AFX_IDS_RESOURCE_EXCEPTION 61474
#define AFX_IDS_HELP_FAILED 61703
