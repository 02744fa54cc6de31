/*
 * Shows the info dialog resource with no handlers or data exchange.
 */
#include "InfoDlg.h"

BEGIN_MESSAGE_MAP(CInfoDlg, CDialog)
END_MESSAGE_MAP()

CInfoDlg::CInfoDlg() : CDialog(CInfoDlg::IDD) {}

void CInfoDlg::DoDataExchange(CDataExchange* dx) { CDialog::DoDataExchange(dx); }
