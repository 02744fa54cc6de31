#pragma once

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "Afx.h"
#include "HeadlessApp.h"
#include "PlotRenderer.h"
#include "RecordingDevice.h"

using Kind = fw::RecordedCall::Kind;

// The renderer's tests: frames drawn into a recording device, or through a
// device context of a plain window on the headless backend.
class PlotRendererTest : public HeadlessApp {
 protected:
  class PlotWindow : public CDialog {
   public:
    PlotWindow() : CDialog(1) {}
  };

  // Runs one redraw, device context and all, in a window with a client area
  // of the given size.
  void Redraw(int width, int height) {
    m_backend.SetClientSize(width, height);
    m_backend.QueueModalScript([&](HWND) { PlotRenderer::Redraw(m_window, m_points, m_samples, m_geometry); });
    m_window.DoModal();
  }

  // Draws one frame for a client area of the given size into m_drawing.
  void Draw(int width, int height, int selected = NO_POINT) {
    PlotRenderer::Tools tools;
    CDC dc(std::make_unique<fw::RecordingDevice>(m_drawing, m_backend.ScreenDeviceCaps(LOGPIXELSY)));
    PlotRenderer::Draw(dc, tools, width, height, m_points, m_samples, m_geometry, selected);
  }

  std::vector<fw::RecordedCall> Calls(Kind kind) const {
    std::vector<fw::RecordedCall> out;
    std::copy_if(m_drawing.begin(), m_drawing.end(), std::back_inserter(out),
                 [kind](const fw::RecordedCall& c) { return c.kind == kind; });
    return out;
  }

  PlotWindow m_window;
  std::vector<fw::RecordedCall> m_drawing;
  PointSet m_points{};
  CurveSamples m_samples{};
  PlotGeometry m_geometry{};
};
