#pragma once

#include "Afx.h"
#include "resource.h"

// The box "Knoten und Polynom": the nodes as they are when it opens, the
// polynomial through them and its degree, in numbers (PolynomialText), and
// "Kopieren", which puts all of it on the clipboard as text.
class CPolynomDlg : public CDialog {
 public:
  CPolynomDlg();

  enum { IDD = IDD_POLYNOM };

  // The status line after "Kopieren", code page 1252.
  static constexpr const char* kCopied = "In die Zwischenablage kopiert.";
  static constexpr const char* kNotCopied = "Nicht kopiert: keine Zwischenablage verf\374gbar.";

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  afx_msg void OnKopieren();

  DECLARE_MESSAGE_MAP()
};
