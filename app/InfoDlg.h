#pragma once

#include "Afx.h"
#include "resource.h"

// The info box with the program's name and version.
class CInfoDlg : public CDialog {
 public:
  CInfoDlg();

  enum { IDD = IDD_INFOBOX };

 protected:
  void DoDataExchange(CDataExchange* dx) override;

  DECLARE_MESSAGE_MAP()
};
