// Cost of one frame of the plot as the user sees it: the program's real
// RedrawPlot, reached through the main dialog's message map ("&rechne", and
// a drag step), drawn by the Linux backend into the real window on the X
// server named by DISPLAY and presented there.  Each frame ends with an
// XSync, so the X server's work counts too.  Beside it, the same picture
// drawn with plain double-buffered Xlib and Xft, as the floor of what a
// frame can cost on this server.
//
// A keyboard edit is measured beside a drag step, in the same run: the
// selected node moved by Ctrl with an arrow, reached as the backend offers
// the key to the dialog before its dialog manager.
//
// The benchmarks run inside the program's own modal loop: a dialog derived
// from the main dialog starts them once it is shown.

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ActiveBackend.h"
#include "Afx.h"
#include "AppMain.h"
#include "FltkBackend.h"
#include "FrameTimer.h"
#include "KeyOffer.h"
#include "MessageDelivery.h"
#include "PolykurvDlg.h"
#include "ReferencePlot.h"

namespace {

class BenchDlg;
BenchDlg* g_dialog = nullptr;
int g_status = 0;

void RunBenchmarks(void* data);

class BenchDlg : public CPolykurvDlg {
 public:
  void Deliver(UINT message, WPARAM wParam, LPARAM lParam) { fw::Deliver(*this, message, wParam, lParam); }

  [[nodiscard]] CRect Client() const {
    CRect client;
    GetClientRect(&client);
    return client;
  }

  void Finish() { EndDialog(IDOK); }

 protected:
  BOOL OnInitDialog() override {
    const BOOL result = CPolykurvDlg::OnInitDialog();
    // Once the window is up and the window manager (if any) has placed it.
    Fl::add_timeout(0.5, RunBenchmarks, this);
    return result;
  }
};

class BenchApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    BenchDlg dialog;
    m_pMainWnd = &dialog;
    g_dialog = &dialog;
    dialog.DoModal();
    g_dialog = nullptr;
    return FALSE;
  }
};

BenchApp theBenchApp;

void RunBenchmarks(void* data) {
  auto* dialog = static_cast<BenchDlg*>(data);
  dialog->Deliver(WM_COMMAND, MAKEWPARAM(IDC_RECHNE, BN_CLICKED), 0);
  XSync(fl_display, False);
  const CRect client = dialog->Client();
  std::fprintf(stderr, "redraw_bench: client area %d x %d\n", client.Width(), client.Height());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  dialog->Finish();
}

// The "&rechne" button: default nodes and a full redraw.
void BM_RedrawPlotRechne(benchmark::State& state) {
  FrameTimer timer(state);
  for (auto _ : state) {
    timer.Start();
    g_dialog->Deliver(WM_COMMAND, MAKEWPARAM(IDC_RECHNE, BN_CLICKED), 0);
    XSync(fl_display, False);
    timer.Stop();
  }
}

// One step of a drag: the last node follows the pointer up and down by a
// pixel, with the left button held.
void BM_RedrawPlotDragStep(benchmark::State& state) {
  g_dialog->Deliver(WM_COMMAND, MAKEWPARAM(IDC_RECHNE, BN_CLICKED), 0);
  const CRect client = g_dialog->Client();
  const int x = client.Width() / 2 + 4 * (client.Width() / 12);
  const int y = client.Height() / 2 - 9 * (client.Height() / 45);
  FrameTimer timer(state);
  int step = 0;
  for (auto _ : state) {
    timer.Start();
    g_dialog->Deliver(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y + (step++ % 2)));
    XSync(fl_display, False);
    timer.Stop();
  }
}

// Blocks of drag steps as above, each followed by the last node selected by
// its key and as many keyboard steps, Ctrl+Up and Ctrl+Down in turn (a
// mouse edit clears the selection, so the two cannot alternate frame by
// frame).  Reports the median frame of each and their ratio.
void BM_KeyStepBesideDragStep(benchmark::State& state) {
  g_dialog->Deliver(WM_COMMAND, MAKEWPARAM(IDC_RECHNE, BN_CLICKED), 0);
  const CRect client = g_dialog->Client();
  const int x = client.Width() / 2 + 4 * (client.Width() / 12);
  const int y = client.Height() / 2 - 9 * (client.Height() / 45);
  const HWND window = g_dialog->GetSafeHwnd();
  constexpr int kBlock = 16;
  std::vector<double> drag;
  std::vector<double> key;
  const auto timed = [](std::vector<double>& times, auto&& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    XSync(fl_display, False);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    times.push_back(seconds);
    return seconds;
  };
  for (auto _ : state) {
    double seconds = 0.0;
    for (int step = 0; step < kBlock; ++step) {
      seconds += timed(drag, [&] { g_dialog->Deliver(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y + step % 2)); });
    }
    g_dialog->Deliver(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    fw::PreTranslateKey(window, WM_CHAR, '5', fw::HeldKeys{});
    XSync(fl_display, False);
    for (int step = 0; step < kBlock; ++step) {
      seconds += timed(key, [&] {
        fw::PreTranslateKey(window, WM_KEYDOWN, step % 2 == 0 ? VK_UP : VK_DOWN, fw::HeldKeys{false, true, false});
      });
    }
    state.SetIterationTime(seconds);
  }
  std::sort(drag.begin(), drag.end());
  std::sort(key.begin(), key.end());
  const double dragMedian = drag[drag.size() / 2] * 1000.0;
  const double keyMedian = key[key.size() / 2] * 1000.0;
  state.counters["drag_ms"] = dragMedian;
  state.counters["key_ms"] = keyMedian;
  state.counters["key_per_drag"] = keyMedian / dragMedian;
}

// The same picture with plain Xlib and Xft into a pixmap kept between
// frames, copied to a window of the dialog's size on top of it.
void BM_XlibBaseline(benchmark::State& state) {
  const CRect client = g_dialog->Client();
  const int width = client.Width();
  const int height = client.Height();
  // The program's connection: a second one in this process trips up
  // Xrender's per-connection bookkeeping.
  Display* display = fl_display;
  const int screen = XDefaultScreen(display);
  const Window window =
      XCreateSimpleWindow(display, XDefaultRootWindow(display), 0, 0, static_cast<unsigned int>(width),
                          static_cast<unsigned int>(height), 0, 0, 0xD4D0C8);
  XSelectInput(display, window, StructureNotifyMask);
  XMapRaised(display, window);
  for (XEvent event; !XCheckTypedWindowEvent(display, window, MapNotify, &event);) {
    XSync(display, False);
  }
  const Pixmap back =
      XCreatePixmap(display, window, static_cast<unsigned int>(width), static_cast<unsigned int>(height),
                    static_cast<unsigned int>(XDefaultDepth(display, screen)));
  GC gc = XCreateGC(display, back, 0, nullptr);
  XSetForeground(display, gc, 0xD4D0C8);
  XFillRectangle(display, back, gc, 0, 0, static_cast<unsigned int>(width), static_cast<unsigned int>(height));
  Visual* visual = XDefaultVisual(display, screen);
  const Colormap colormap = XDefaultColormap(display, screen);
  XftDraw* draw = XftDrawCreate(display, back, visual, colormap);
  XftFont* font = XftFontOpenName(display, screen, "Liberation Mono:pixelsize=12");
  XftColor black;
  XftColor white;
  XRenderColor blackValue{0, 0, 0, 0xFFFF};
  XRenderColor whiteValue{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  XftColorAllocValue(display, visual, colormap, &blackValue, &black);
  XftColorAllocValue(display, visual, colormap, &whiteValue, &white);
  XSync(display, False);

  const ReferencePlot plot(width, height);
  const int oX = plot.OriginX();
  const int uX = plot.UnitX();
  const int oY = plot.OriginY();
  const int uY = plot.UnitY();
  const std::vector<ReferencePlot::Node> nodes = ReferencePlot::DefaultNodes();
  auto text = [&](int x, int y, const std::string& s, bool opaque) {
    XGlyphInfo extents;
    XftTextExtentsUtf8(display, font, reinterpret_cast<const FcChar8*>(s.data()), static_cast<int>(s.size()), &extents);
    if (opaque) {
      XftDrawRect(draw, &white, x, y, extents.xOff, font->height);
    }
    XftDrawStringUtf8(draw, &black, font, x, y + font->ascent, reinterpret_cast<const FcChar8*>(s.data()),
                      static_cast<int>(s.size()));
  };
  auto pen = [&](unsigned int lineWidth) {
    XSetForeground(display, gc, 0x000000);
    XSetLineAttributes(display, gc, lineWidth <= 1 ? 0 : lineWidth, LineSolid, CapRound, JoinRound);
  };

  FrameTimer timer(state);
  for (auto _ : state) {
    timer.Start();
    text(300, 5, "Doppelklick linke Maustaste --> Punkt dazu", false);
    text(300, 15, "Rechte Maustaste            --> Punkt l\xC3\xB6schen", false);
    text(300, 25,
         "Position ver\xC3\xA4ndern durch Ziehen mit gedr\xC3\xBC"
         "ckter linker Maustaste",
         false);
    XSetForeground(display, gc, 0xFFFFFF);
    XFillRectangle(display, back, gc, oX - 5 * uX, oY - 20 * uY, static_cast<unsigned int>(10 * uX),
                   static_cast<unsigned int>(40 * uY));
    pen(1);
    XDrawRectangle(display, back, gc, oX - 5 * uX, oY - 20 * uY, static_cast<unsigned int>(10 * uX - 1),
                   static_cast<unsigned int>(40 * uY - 1));
    for (int i = -5; i <= 5; ++i) {
      pen(i % 5 == 0 ? 3 : 1);
      XDrawLine(display, back, gc, oX + i * uX, oY - 20 * uY, oX + i * uX, oY + 20 * uY);
    }
    for (int j = -20; j <= 20; ++j) {
      pen(j % 10 == 0 ? 3 : 1);
      XDrawLine(display, back, gc, oX - 5 * uX, oY + j * uY, oX + 5 * uX, oY + j * uY);
    }
    char label[16];
    for (int i = -5; i <= 5; ++i) {
      std::snprintf(label, sizeof label, "%2d", i);
      text(oX + i * uX - 8, oY + 2, label, true);
    }
    for (int j = -2; j <= 2; ++j) {
      if (j != 0) {
        std::snprintf(label, sizeof label, "%3d", 10 * j);
        text(oX - 22, oY - 10 * j * uY - 8, label, true);
      }
    }
    for (const ReferencePlot::Node& node : nodes) {
      const ReferencePlot::Pixel centre = plot.Marker(node);
      XSetForeground(display, gc, 0x000000);
      XFillRectangle(display, back, gc, centre.x - 3, centre.y - 3, 6, 6);
      pen(3);
      XDrawRectangle(display, back, gc, centre.x - 3, centre.y - 3, 5, 5);
    }
    pen(2);
    const std::vector<double> samples = ReferencePlot::Samples(nodes);
    int lastX = 0;
    int lastY = 0;
    for (int i = 0; i < ReferencePlot::kSampleCount; ++i) {
      const ReferencePlot::Pixel at = plot.ToPixel(ReferencePlot::SampleX(i), samples[i]);
      if (i > 0) {
        XDrawLine(display, back, gc, lastX, lastY, at.x, at.y);
      }
      lastX = at.x;
      lastY = at.y;
    }
    // The changed area: the instructions and the plot box.
    const int left = std::min(300, oX - 5 * uX - 2);
    const int top = std::min(5, oY - 20 * uY - 2);
    const int right = std::max(300 + 600, oX + 5 * uX + 3);
    const int bottom = oY + 20 * uY + 3;
    XCopyArea(display, back, window, gc, left, top, static_cast<unsigned int>(right - left),
              static_cast<unsigned int>(bottom - top), left, top);
    XSync(display, False);
    timer.Stop();
  }

  XftFontClose(display, font);
  XftDrawDestroy(draw);
  XFreeGC(display, gc);
  XFreePixmap(display, back);
  XDestroyWindow(display, window);
  XSync(display, False);
}

BENCHMARK(BM_RedrawPlotRechne)->Name("RedrawPlot/rechne")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RedrawPlotDragStep)
    ->Name("RedrawPlot/drag_step")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
BENCHMARK(BM_KeyStepBesideDragStep)
    ->Name("RedrawPlot/key_step_beside_drag_step")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
BENCHMARK(BM_XlibBaseline)->Name("XlibBaseline")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    std::fprintf(stderr, "redraw_bench: DISPLAY is not set; run it through bench/run.sh\n");
    return 2;
  }
  fl_open_display();
  fw::FltkBackend backend;
  fw::SetBackend(&backend);
  return fw::AppMain() == 0 ? g_status : 1;
}
