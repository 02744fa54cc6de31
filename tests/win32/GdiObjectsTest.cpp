// The process's GDI objects, counted by the real GDI (under Wine in the
// test runs), around 10^4 redraws of the plot: pens, brushes, the font and
// the device context of every redraw must go back to the system.
#include <windows.h>
// windows.h first: the framework's types stand in for the same names.
#include <gtest/gtest.h>

#include <memory>

#include "ActiveBackend.h"
#include "Afx.h"
#include "PlotRenderer.h"
#include "Win32Backend.h"
#include "Win32Device.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 700;

// The live GDI objects of the process.  Windows counts them itself; where
// that is not implemented (Wine answers 0) the handle table is walked, whose
// entries a handle names by their index alone.
DWORD LiveGdiObjects() {
  const DWORD counted = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
  if (counted != 0) {
    return counted;
  }
  DWORD live = 0;
  for (UINT_PTR index = 1; index < 0x10000; ++index) {
    live += ::GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0 ? 1 : 0;
  }
  return live;
}

// A device context of its own for every redraw, on a bitmap the size of a
// client area, so the test needs no window system; released with the
// device, as a window's is.
class BitmapDevice final : public fw::Win32Device {
 public:
  BitmapDevice(HDC dc, HBITMAP bitmap) : Win32Device(dc, nullptr), m_dc(dc), m_bitmap(bitmap) {
    m_original = ::SelectObject(m_dc, m_bitmap);
  }
  ~BitmapDevice() override {
    RestoreObjects();
    ::SelectObject(m_dc, m_original);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
  }
  static std::unique_ptr<fw::Device> Open() {
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = dc != nullptr ? ::CreateCompatibleBitmap(dc, kWidth, kHeight) : nullptr;
    if (bitmap == nullptr) {
      if (dc != nullptr) ::DeleteDC(dc);
      return nullptr;
    }
    return std::make_unique<BitmapDevice>(dc, bitmap);
  }

 private:
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_original = nullptr;
};

// The real backend's drawing objects, with bitmap devices in place of
// windows.
class BitmapBackend final : public fw::Backend {
 public:
  INT_PTR RunModalDialog(CDialog&, UINT, HWND) override { return -1; }
  void EndDialog(HWND, INT_PTR) override {}
  LRESULT DefaultProc(HWND, UINT, WPARAM, LPARAM) override { return 0; }
  LRESULT Send(HWND, UINT, WPARAM, LPARAM) override { return 0; }
  BOOL GetClientRect(HWND, RECT* rect) override {
    *rect = RECT{0, 0, kWidth, kHeight};
    return TRUE;
  }
  BOOL IsIconic(HWND) override { return FALSE; }
  BOOL ShowWindow(HWND, int) override { return FALSE; }
  HICON SetIcon(HWND, HICON, BOOL) override { return nullptr; }
  HMENU GetSystemMenu(HWND, BOOL) override { return nullptr; }
  BOOL AppendMenuItem(HMENU, UINT, UINT_PTR, const char*) override { return FALSE; }
  BOOL SetControlText(HWND, int, const char*) override { return FALSE; }
  std::unique_ptr<fw::Device> ClientDevice(HWND) override { return BitmapDevice::Open(); }
  std::unique_ptr<fw::Device> BeginPaint(HWND) override { return BitmapDevice::Open(); }
  HGDIOBJ CreatePen(const fw::PenDesc& pen) override { return m_gdi.CreatePen(pen); }
  HGDIOBJ CreateBrush(const fw::BrushDesc& brush) override { return m_gdi.CreateBrush(brush); }
  HGDIOBJ CreateFont(const LOGFONT& font) override { return m_gdi.CreateFont(font); }
  void DeleteObject(HGDIOBJ object) override { m_gdi.DeleteObject(object); }
  int ScreenDeviceCaps(int index) override { return m_gdi.ScreenDeviceCaps(index); }
  int SystemMetrics(int index) override { return m_gdi.SystemMetrics(index); }
  std::optional<std::span<const std::byte>> ResourceData(WORD, WORD) override { return std::nullopt; }
  HICON IconFromResource(WORD) override { return nullptr; }
  int ShowMessageBox(HWND, const char*, const char*, UINT) override { return IDOK; }
  BOOL CallHelpEngine(HWND, const char*, UINT, DWORD_PTR) override { return FALSE; }
  std::string ModulePath() override { return "Polykurv.exe"; }

 private:
  fw::Win32Backend m_gdi{::GetModuleHandleA(nullptr)};
};

TEST(GdiObjectsTest, TenThousandRedrawsLeaveTheCountUnchanged) {
  BitmapBackend backend;
  fw::SetBackend(&backend);
  CWnd window;
  window.Attach(reinterpret_cast<HWND>(0x1234));
  PointSet points{};
  points.LoadDefaultPoints();
  CurveSamples samples{};
  PlotGeometry geometry{};
  // The first redraws open what the system keeps for good (the font's
  // cache, the stock objects).
  for (int i = 0; i < 100; ++i) {
    PlotRenderer::Redraw(window, points, samples, geometry);
  }
  const DWORD before = LiveGdiObjects();
  for (int i = 0; i < 10000; ++i) {
    points.y[4] = i % 2 == 0 ? 8.0 : 9.0;
    PlotRenderer::Redraw(window, points, samples, geometry);
  }
  const DWORD after = LiveGdiObjects();
  window.Detach();
  fw::SetBackend(nullptr);
  EXPECT_GT(before, 0u) << "no GDI object counted at all";
  EXPECT_LE(after, before) << "GDI objects left behind by 10^4 redraws";
}

}  // namespace
