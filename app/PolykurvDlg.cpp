#include "PolykurvDlg.h"

#include <algorithm>
#include <memory>

#include "CurveSamples.h"
#include "InfoDlg.h"
#include "PlotRenderer.h"
#include "PolynomDlg.h"
#include "PolynomialText.h"

BEGIN_MESSAGE_MAP(CPolykurvDlg, CDialog)
  ON_WM_SYSCOMMAND()
  ON_WM_PAINT()
  ON_WM_QUERYDRAGICON()
  ON_BN_CLICKED(IDC_BEENDEN, OnBeenden)
  ON_BN_CLICKED(IDC_RECHNE, OnRechne)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CPolykurvDlg::CPolykurvDlg(CWnd* parent) : CDialog(CPolykurvDlg::IDD, parent) {
  m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINICON);
}

void CPolykurvDlg::DoDataExchange(CDataExchange* dx) { CDialog::DoDataExchange(dx); }

BOOL CPolykurvDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  CMenu* sysMenu = GetSystemMenu(FALSE);
  if (sysMenu != nullptr) {
    CString polynomMenu;
    polynomMenu.LoadString(IDS_POLYNOM);
    if (!polynomMenu.IsEmpty()) {
      sysMenu->AppendMenu(MF_STRING, IDM_POLYNOM, polynomMenu);
    }
    CString infoMenu;
    infoMenu.LoadString(IDS_INFOBOX);
    if (!infoMenu.IsEmpty()) {
      sysMenu->AppendMenu(MF_SEPARATOR);
      sysMenu->AppendMenu(MF_STRING, IDM_INFOBOX, infoMenu);
    }
  }

  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);

  ShowWindow(SW_SHOWMAXIMIZED);
  DescribePlot("");
  return TRUE;
}

void CPolykurvDlg::OnSysCommand(UINT nID, LPARAM lParam) {
  if ((nID & 0xFFF0) == IDM_INFOBOX) {
    CInfoDlg dlgInfo;
    dlgInfo.DoModal();
  } else if ((nID & 0xFFF0) == IDM_POLYNOM) {
    CPolynomDlg dlgPolynom;
    dlgPolynom.DoModal();
  } else {
    CDialog::OnSysCommand(nID, lParam);
  }
}

void CPolykurvDlg::OnPaint() {
  if (IsIconic()) {
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
  } else {
    CDialog::OnPaint();
    // Whatever the window system erased is drawn again, so the plot
    // survives being covered, minimised and restored.  Before the first
    // "rechne" there is nothing to draw.
    if (g_pointSet.count > 0) {
      RepaintPlot();
    }
  }
}

HCURSOR CPolykurvDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CPolykurvDlg::OnRechne() {
  RecordDrag();
  m_selected = NO_POINT;
  // The first "rechne" is no step: there is no plot before it.
  const bool first = g_pointSet.count == 0;
  const EditHistory::Nodes before = EditHistory::Nodes::Of(g_pointSet);
  g_pointSet.LoadDefaultPoints();
  if (first) {
    ShowEdit(PlotDescription::Computed(g_pointSet));
  } else {
    CommitEdit(before, NO_POINT, NO_POINT, PlotDescription::Computed(g_pointSet));
  }
}

void CPolykurvDlg::OnBeenden() { OnOK(); }

void CPolykurvDlg::RedrawPlot() {
  try {
    PlotRenderer::Redraw(*this, g_pointSet, g_curveSamples, g_plotGeometry, m_selected);
  } catch (const CResourceException&) {
    m_redrawFailed = true;
    throw;
  }
  m_redrawFailed = false;
}

void CPolykurvDlg::RepaintPlot() {
  const bool reported = m_redrawFailed;
  try {
    RedrawPlot();
  } catch (const CResourceException&) {
    if (!reported) {
      throw;
    }
  }
}

void CPolykurvDlg::CommitEdit(const EditHistory::Nodes& before, int nodeBefore, int nodeAfter,
                              const std::string& change) {
  m_history.Record({before, EditHistory::Nodes::Of(g_pointSet), nodeBefore, nodeAfter, change});
  ShowEdit(change);
}

void CPolykurvDlg::RecordDrag() {
  if (const std::optional<EditHistory::Step> step = m_drag.End(g_pointSet)) {
    m_history.Record(*step);
  }
}

void CPolykurvDlg::ShowEdit(const std::string& change) {
  try {
    RedrawPlot();
  } catch (const CResourceException&) {
    // The edit stands, and the next paint draws it: a screen reader hears
    // it now, as a user who sees the plot will then.
    DescribePlot(change);
    throw;
  }
  DescribePlot(change);
}

void CPolykurvDlg::DescribePlot(const std::string& change) {
  // After a failed redraw the samples are still those of the last picture;
  // the words follow the nodes, from samples of their own, which leave the
  // picture's record as it was drawn.
  std::unique_ptr<CurveSamples> fresh;
  if (m_redrawFailed) {
    fresh = std::make_unique<CurveSamples>();
    PointSet probe = g_pointSet;
    SampleCurve(probe, *fresh);
  }
  const CurveSamples& samples = fresh ? *fresh : g_curveSamples;
  DescribeClientArea(PlotDescription::Name(g_pointSet).c_str(),
                     PlotDescription::Description(g_pointSet, samples, m_selected).c_str(), change.c_str(),
                     m_selected != NO_POINT);
}

void CPolykurvDlg::EndDrag() {
  if (const std::optional<EditHistory::Step> step = m_drag.End(g_pointSet)) {
    m_history.Record(*step);
    DescribePlot(step->said);
  }
}

void CPolykurvDlg::OnMouseMove(UINT nFlags, CPoint point) {
  if ((nFlags & MK_LBUTTON) != 0 && g_plotGeometry.InsidePlotBox(point.x, point.y)) {
    const PlotPoint m = g_plotGeometry.PixelToPlot(point.x, point.y);
    const NearestPoint nearest = g_pointSet.FindNearestPoint(m.x, m.y, g_plotGeometry.DistanceWeight());
    if (nearest.distance < SELECT_RADIUS && !g_pointSet.CollidesInX(m.x, nearest.index)) {
      m_drag.Follow(nearest.index, g_pointSet);
      m_selected = NO_POINT;
      g_pointSet.MovePoint(nearest.index, m.x, m.y);
      RedrawPlot();
    }
  } else if ((nFlags & MK_LBUTTON) == 0) {
    // The button went up where the window did not see it.
    EndDrag();
  }
  CDialog::OnMouseMove(nFlags, point);
}

void CPolykurvDlg::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (g_plotGeometry.InsidePlotBox(point.x, point.y)) {
    const PlotPoint m = g_plotGeometry.PixelToPlot(point.x, point.y);
    if (!g_pointSet.CollidesInX(m.x, NO_POINT) && g_pointSet.count < MAX_POINTS) {
      m_selected = NO_POINT;
      const EditHistory::Nodes before = EditHistory::Nodes::Of(g_pointSet);
      g_pointSet.AppendPoint(m.x, m.y);
      CommitEdit(before, NO_POINT, g_pointSet.count - 1, PlotDescription::Added(m, g_pointSet));
    }
  }
  CDialog::OnLButtonDblClk(nFlags, point);
}

void CPolykurvDlg::OnRButtonDown(UINT nFlags, CPoint point) {
  if (g_plotGeometry.InsidePlotBox(point.x, point.y)) {
    const PlotPoint m = g_plotGeometry.PixelToPlot(point.x, point.y);
    const NearestPoint nearest = g_pointSet.FindNearestPoint(m.x, m.y, g_plotGeometry.DistanceWeight());
    if (nearest.distance < SELECT_RADIUS && g_pointSet.count >= MIN_POINTS_TO_DELETE) {
      const PlotPoint node{g_pointSet.x[nearest.index], g_pointSet.y[nearest.index]};
      // The last node takes the freed slot: a drag's node may change its
      // index, so the deletion ends the drag's account here.
      RecordDrag();
      m_selected = NO_POINT;
      const EditHistory::Nodes before = EditHistory::Nodes::Of(g_pointSet);
      g_pointSet.RemovePoint(nearest.index);
      CommitEdit(before, nearest.index, NO_POINT, PlotDescription::Deleted(node, g_pointSet));
    }
  }
  CDialog::OnRButtonDown(nFlags, point);
}

void CPolykurvDlg::OnLButtonUp(UINT nFlags, CPoint point) {
  EndDrag();
  CDialog::OnLButtonUp(nFlags, point);
}

BOOL CPolykurvDlg::PreTranslateMessage(MSG* msg) {
  // Escape leaves the selected node first, so that a keyboard user does not
  // end the program by it; with none selected it ends the program.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && m_selected != NO_POINT && !AfxIsKeyHeld(VK_SHIFT) &&
      !AfxIsKeyHeld(VK_CONTROL) && !AfxIsKeyHeld(VK_MENU)) {
    SelectNode(0);
    return TRUE;
  }
  // P, with or without Alt, as the buttons' mnemonics R and B.
  if ((msg->message == WM_CHAR || msg->message == WM_SYSCHAR) && (msg->wParam == 'p' || msg->wParam == 'P')) {
    SendMessage(WM_SYSCOMMAND, IDM_POLYNOM, 0);
    return TRUE;
  }
  const std::optional<EditKey> key =
      EditKey::Of(msg->message, msg->wParam, AfxIsKeyHeld(VK_SHIFT), AfxIsKeyHeld(VK_CONTROL), AfxIsKeyHeld(VK_MENU));
  if (!key) {
    return CDialog::PreTranslateMessage(msg);
  }
  // Taken even before the first "rechne", when there is nothing to edit:
  // Ctrl with an arrow never moves the focus.
  if (g_pointSet.count > 0) {
    OnEditKey(*key);
  }
  return TRUE;
}

void CPolykurvDlg::OnEditKey(const EditKey& key) {
  switch (key.kind) {
    case EditKey::Kind::Select:
      SelectNode(key.node);
      break;
    case EditKey::Kind::Move:
      MoveSelected(key.dx, key.dy);
      break;
    case EditKey::Kind::Insert:
      InsertNode();
      break;
    case EditKey::Kind::Delete:
      DeleteSelected();
      break;
    case EditKey::Kind::Undo:
      TakeStep(false);
      break;
    case EditKey::Kind::Redo:
      TakeStep(true);
      break;
    case EditKey::Kind::Copy:
      CopyPlot();
      break;
    case EditKey::Kind::Describe:
      // Everything, said as a change is, since after a step a screen reader
      // is given only the step's sentence.
      DescribePlot(PlotDescription::Description(g_pointSet, g_curveSamples, m_selected));
      break;
  }
}

void CPolykurvDlg::Refuse(PlotDescription::Refusal refusal) {
  DescribePlot(PlotDescription::Refused(refusal, g_pointSet, m_selected));
}

void CPolykurvDlg::SelectNode(int number) {
  const int index = number == 0 ? NO_POINT : g_pointSet.IndexFromLeft(number - 1);
  if (number != 0 && index == NO_POINT) {
    DescribePlot(PlotDescription::NoSuchNode(number, g_pointSet));
    return;
  }
  m_selected = index;
  ShowEdit(PlotDescription::Selected(g_pointSet, m_selected));
}

void CPolykurvDlg::MoveSelected(double dx, double dy) {
  if (m_selected == NO_POINT) {
    Refuse(PlotDescription::Refusal::NoSelection);
    return;
  }
  // The drag's rules in plot units: the node stays in the range, where a
  // step ends at the edge, and out of the other nodes' x bands.
  const double x = std::clamp(g_pointSet.x[m_selected] + dx, X_MIN, X_MAX);
  const double y = std::clamp(g_pointSet.y[m_selected] + dy, Y_MIN, Y_MAX);
  if (x == g_pointSet.x[m_selected] && y == g_pointSet.y[m_selected]) {
    Refuse(PlotDescription::Refusal::Edge);
  } else if (g_pointSet.CollidesInX(x, m_selected)) {
    Refuse(PlotDescription::Refusal::Band);
  } else {
    const EditHistory::Nodes before = EditHistory::Nodes::Of(g_pointSet);
    g_pointSet.MovePoint(m_selected, x, y);
    CommitEdit(before, m_selected, m_selected, PlotDescription::MovedTo(g_pointSet, m_selected));
  }
}

void CPolykurvDlg::InsertNode() {
  if (g_pointSet.count >= MAX_POINTS) {
    Refuse(PlotDescription::Refusal::Full);
    return;
  }
  // On the curve as it is drawn, so that the curve stays as it was: only
  // where the curve runs inside the grid, since a node clipped to its edge
  // would bend the whole curve.  The copy keeps the sampler's scratch.
  PointSet probe = g_pointSet;
  const std::optional<double> x = g_pointSet.WidestGapMiddle([&probe](double m) { return CurveVisibleAt(probe, m); });
  if (!x) {
    Refuse(PlotDescription::Refusal::OffCurve);
    return;
  }
  if (g_pointSet.CollidesInX(*x, NO_POINT)) {
    Refuse(PlotDescription::Refusal::Crowded);
    return;
  }
  const double y = CurveValue(g_pointSet, *x);
  const EditHistory::Nodes before = EditHistory::Nodes::Of(g_pointSet);
  g_pointSet.AppendPoint(*x, y);
  m_selected = g_pointSet.count - 1;
  CommitEdit(before, NO_POINT, m_selected, PlotDescription::Inserted(g_pointSet, m_selected));
}

void CPolykurvDlg::DeleteSelected() {
  if (m_selected == NO_POINT) {
    Refuse(PlotDescription::Refusal::NoSelection);
    return;
  }
  if (g_pointSet.count < MIN_POINTS_TO_DELETE) {
    Refuse(PlotDescription::Refusal::LastTwo);
    return;
  }
  const PlotPoint node{g_pointSet.x[m_selected], g_pointSet.y[m_selected]};
  const int rank = g_pointSet.RankFromLeft(m_selected);
  // As for the mouse's deletion: the last node takes the freed slot.
  RecordDrag();
  const EditHistory::Nodes before = EditHistory::Nodes::Of(g_pointSet);
  const int deleted = m_selected;
  g_pointSet.RemovePoint(m_selected);
  // The left neighbour, or the new first node.
  m_selected = g_pointSet.IndexFromLeft(std::max(rank - 1, 0));
  CommitEdit(before, deleted, m_selected, PlotDescription::DeletedAndSelected(node, g_pointSet, m_selected));
}

void CPolykurvDlg::TakeStep(bool redo) {
  // A drag under way is a step of its own before this one.
  RecordDrag();
  const std::optional<EditHistory::Step> step = redo ? m_history.Redo() : m_history.Undo();
  if (!step) {
    Refuse(redo ? PlotDescription::Refusal::NothingToRedo : PlotDescription::Refusal::NothingToUndo);
    return;
  }
  (redo ? step->after : step->before).RestoreInto(g_pointSet);
  m_selected = redo ? step->nodeAfter : step->nodeBefore;
  ShowEdit(redo ? PlotDescription::Redone(step->said) : PlotDescription::Undone(step->said));
}

void CPolykurvDlg::CopyPlot() {
  // The picture shows the plot, not the keyboard's selection: drawn once
  // without its outline for the copy, then with it again.
  const int selected = m_selected;
  m_selected = NO_POINT;
  try {
    if (selected != NO_POINT) {
      RedrawPlot();
    }
  } catch (const CResourceException&) {
    m_selected = selected;
    throw;
  }
  const fw::ClipboardCopy copied =
      CopyToClipboard(PlotRenderer::PlotBox(g_plotGeometry), PolynomialText::Whole(g_pointSet).c_str());
  m_selected = selected;
  if (selected != NO_POINT) {
    RedrawPlot();
  }
  DescribePlot(
      PlotDescription::Copied(copied == fw::ClipboardCopy::PictureAndText, copied != fw::ClipboardCopy::Nothing));
}
