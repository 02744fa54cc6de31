#pragma once

// Everything a program of the framework uses.

#include "AfxMessageBox.h"
#include "AfxTypes.h"
#include "CBrush.h"
#include "CClientDC.h"
#include "CDC.h"
#include "CDataExchange.h"
#include "CDialog.h"
#include "CFont.h"
#include "CMenu.h"
#include "CPaintDC.h"
#include "CPen.h"
#include "CPoint.h"
#include "CRect.h"
#include "CResourceException.h"
#include "CString.h"
#include "CWinApp.h"
#include "CWnd.h"

#define afx_msg
