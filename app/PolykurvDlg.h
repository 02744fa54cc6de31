#pragma once

#include <optional>
#include <string>

#include "Afx.h"
#include "DragAccount.h"
#include "EditHistory.h"
#include "EditKey.h"
#include "PlotDescription.h"
#include "PlotGeometry.h"
#include "PointSet.h"
#include "resource.h"

// The main window: a dialog shown maximised, whose client area holds the
// plot.  The user edits the nodes with the mouse or, through a selected
// node, with the keyboard (EditKey); every accepted edit is followed by a
// full redraw.
class CPolykurvDlg : public CDialog {
 public:
  explicit CPolykurvDlg(CWnd* parent = nullptr);

  enum { IDD = IDD_POLYKURV_DIALOG };

  // The editing keys, before the dialog manager sees them.
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg HCURSOR OnQueryDragIcon();
  afx_msg void OnRechne();
  afx_msg void OnBeenden();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);

  // Draws the whole plot for the current nodes and client size.  A failure
  // is reported to the user by the message dispatch.
  void RedrawPlot();
  // Tells a screen reader what the plot shows now and, once, what changed.
  void DescribePlot(const std::string& change);
  // An accepted edit: redrawn, then described, even when the redraw fails.
  void ShowEdit(const std::string& change);
  // The same for an edit of the nodes, which becomes a step of the history:
  // `before` the nodes as they were, `nodeBefore` and `nodeAfter` the node it
  // concerns before and after it (NO_POINT for none).
  void CommitEdit(const EditHistory::Nodes& before, int nodeBefore, int nodeAfter, const std::string& change);
  // Ends a drag under way without announcing it: its moves so far become
  // one step of the history.
  void RecordDrag();
  // Ctrl+Z and Ctrl+Y.
  void TakeStep(bool redo);
  // Ctrl+C: the plot box's picture, without the selection's outline, and
  // the nodes and the polynomial in numbers.
  void CopyPlot();
  // A drag is announced once, at its end: where its node came from and went.
  void EndDrag();
  // The same for a repaint, which reports a failure only if the last one has
  // not been reported yet: closing the box uncovers the window, which paints
  // again, and a report each time would raise box after box without end.
  void RepaintPlot();

  // The keyboard's edits.  A refused one changes nothing on screen and says
  // why, as a keyboard user cannot see it.
  void OnEditKey(const EditKey& key);
  void SelectNode(int number);
  void MoveSelected(double dx, double dy);
  void InsertNode();
  void DeleteSelected();
  void Refuse(PlotDescription::Refusal refusal);

  HICON m_hIcon;
  // The node the keyboard edits, or NO_POINT.  A mouse edit or "rechne"
  // clears it.
  int m_selected = NO_POINT;
  DragAccount m_drag;
  EditHistory m_history;
  // Whether the last redraw failed, and so the user has been told.
  bool m_redrawFailed = false;

  DECLARE_MESSAGE_MAP()
};
