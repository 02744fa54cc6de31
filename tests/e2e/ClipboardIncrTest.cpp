// The Linux clipboard with a picture too large for one X request, as xclip
// in a process of its own reads it: in INCR pieces, while another requestor
// that asked for it and never takes a piece keeps nobody waiting.  The
// clipboard runs in the test's own FLTK loop, on a private Xvfb.

#include <gtest/gtest.h>
// After GoogleTest, whose names Xlib's macros would replace.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "BackBuffer.h"
#include "ChildProcess.h"
#include "Image.h"
#include "VirtualScreen.h"
#include "X11Clipboard.h"

namespace {

using Clock = std::chrono::steady_clock;

// Noise, which PNG cannot compress: several times the largest request.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

TEST(ClipboardIncrTest, SendsALargePictureInPiecesWithoutWaitingForAStalledRequestor) {
  VirtualScreen screen({800, 600}, false);
  Display* display = XOpenDisplay(screen.DisplayName().c_str());
  ASSERT_NE(display, nullptr);
  fl_open_display(display);
  {
    fw::BackBuffer buffer;
    buffer.Ensure(kWidth, kHeight, 0xFFFFFF);
    std::mt19937 random(7);
    std::vector<std::uint32_t> noise;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        noise.push_back(random() & 0xFFFFFF);
        buffer.Fill(fw::PixelRect{x, y, 1, 1}, noise.back());
      }
    }
    fw::X11Clipboard clipboard(fl_display);
    ASSERT_EQ(clipboard.Copy(&buffer, fw::PixelRect{0, 0, kWidth, kHeight},
                             "Gr\xFC\xDF"
                             "e"),
              fw::ClipboardCopy::PictureAndText);

    // A requestor that is told of the reply in pieces and never asks for one.
    XConnection stalled(screen.DisplayName());
    Display* other = stalled.Get();
    const Window requestor = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
    const Atom into = XInternAtom(other, "STALLED", False);
    XConvertSelection(other, XInternAtom(other, "CLIPBOARD", False), XInternAtom(other, "image/png", False), into,
                      requestor, CurrentTime);
    XFlush(other);
    const auto toldOfPieces = [&] {
      Atom type = None;
      int format = 0;
      unsigned long count = 0;
      unsigned long remaining = 0;
      unsigned char* data = nullptr;
      XGetWindowProperty(other, requestor, into, 0, 1, False, AnyPropertyType, &type, &format, &count, &remaining,
                         &data);
      XFree(data);
      return type == XInternAtom(other, "INCR", False);
    };
    const Clock::time_point asked = Clock::now() + std::chrono::seconds(10);
    while (!toldOfPieces() && Clock::now() < asked) {
      Fl::wait(0.05);
    }
    ASSERT_TRUE(toldOfPieces()) << "the stalled requestor was not told of a reply in pieces";

    const std::string png = (screen.WorkDir() / "copied.png").string();
    ChildProcess::Options options;
    options.environment["DISPLAY"] = screen.DisplayName();
    options.outputFile = png;
    ChildProcess xclip({"xclip", "-selection", "clipboard", "-t", "image/png", "-o"}, options);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    while (xclip.Running() && Clock::now() < deadline) {
      Fl::wait(0.05);
    }
    ASSERT_EQ(xclip.Wait(std::chrono::milliseconds(0)), 0) << "xclip did not read the picture";
    const Image copied = Image::LoadPng(png);
    ASSERT_EQ(copied.Width(), kWidth);
    ASSERT_EQ(copied.Height(), kHeight);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        differing += copied.At(x, y) == noise[static_cast<std::size_t>(y) * kWidth + x] ? 0 : 1;
      }
    }
    EXPECT_EQ(differing, 0);
  }
  fl_close_display();
}

}  // namespace
