#include "PolynomDlg.h"

#include <string>
#include <vector>

#include "PointSet.h"
#include "PolynomialText.h"

namespace {

// The lines of a text whose lines end in "\r\n".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  if (start < text.size()) {
    lines.push_back(text.substr(start));
  }
  return lines;
}

// Column `column` (0: Nr., 1: x, 2: y) of a node table, a line per row.
std::string Column(const std::string& table, int column) {
  std::string text;
  const std::vector<std::string> rows = Lines(table);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::string& line = rows[row];
    std::size_t start = 0;
    for (int field = 0; field < column && start != std::string::npos; ++field) {
      start = line.find('\t', start);
      if (start != std::string::npos) {
        ++start;
      }
    }
    if (row > 0) {
      text += "\r\n";
    }
    if (start != std::string::npos) {
      text += line.substr(start, line.find('\t', start) - start);
    }
  }
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPolynomDlg, CDialog)
  ON_BN_CLICKED(IDC_KOPIEREN, OnKopieren)
END_MESSAGE_MAP()

CPolynomDlg::CPolynomDlg() : CDialog(CPolynomDlg::IDD) {}

void CPolynomDlg::DoDataExchange(CDataExchange* dx) { CDialog::DoDataExchange(dx); }

// The box shows PolynomialText::Whole line by line: its heading, the table
// in columns, the polynomial's heading, the polynomial and the degree.
// Before the first "rechne" Whole is the one sentence that there are no
// nodes yet.
BOOL CPolynomDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const std::vector<std::string> whole = Lines(PolynomialText::Whole(g_pointSet));
  SetDlgItemText(IDC_POLYNOM_KOPF, whole.empty() ? "" : whole.front().c_str());
  if (g_pointSet.count > 0) {
    const std::string table = PolynomialText::NodeTable(g_pointSet);
    SetDlgItemText(IDC_POLYNOM_NR, Column(table, 0).c_str());
    SetDlgItemText(IDC_POLYNOM_X, Column(table, 1).c_str());
    SetDlgItemText(IDC_POLYNOM_Y, Column(table, 2).c_str());
    // After the table and the blank line that ends it.
    const std::size_t title = 1 + Lines(table).size() + 1;
    SetDlgItemText(IDC_POLYNOM_TITEL, title < whole.size() ? whole[title].c_str() : "");
    SetDlgItemText(IDC_POLYNOM_TERM, PolynomialText::Polynomial(g_pointSet).c_str());
    SetDlgItemText(IDC_POLYNOM_GRAD, PolynomialText::Degree(g_pointSet).c_str());
  }
  return TRUE;
}

void CPolynomDlg::OnKopieren() {
  const std::string text = PolynomialText::Whole(g_pointSet);
  const fw::ClipboardCopy copy = CopyToClipboard(RECT{0, 0, 0, 0}, text.c_str());
  SetDlgItemText(IDC_POLYNOM_STATUS, copy == fw::ClipboardCopy::Nothing ? kNotCopied : kCopied);
}
