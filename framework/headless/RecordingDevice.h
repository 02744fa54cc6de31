#pragma once

#include <string>
#include <vector>

#include "Device.h"

namespace fw {

// One drawing call, with the drawing state in effect when it was made.
struct RecordedCall {
  enum class Kind {
    SelectPen,
    SelectBrush,
    SelectFont,
    SetBkMode,
    SetTextColor,
    MoveTo,
    LineTo,
    Rectangle,
    Text,
    DrawIcon,
    RestoreBackground
  };

  Kind kind = Kind::MoveTo;
  int a = 0;  // x, left or mode/colour, by kind
  int b = 0;  // y or top
  int c = 0;  // right
  int d = 0;  // bottom
  std::string text;
  PenDesc pen{};
  BrushDesc brush{};
  LOGFONT font{};
  bool hasPen = false;
  bool hasBrush = false;
  bool hasFont = false;
  int bkMode = OPAQUE;
  COLORREF textColor = 0;
};

// A device that draws nothing and records every call, for tests of drawing
// code.  Selections are recorded too, so a test can check both the
// sequence and the state each drawing call saw.
class RecordingDevice : public Device {
 public:
  RecordingDevice(std::vector<RecordedCall>& log, int logPixelsY) : m_log(log), m_logPixelsY(logPixelsY) {}

  HDC Handle() override { return reinterpret_cast<HDC>(this); }
  void SelectPen(const PenDesc& pen, HGDIOBJ native) override;
  void SelectBrush(const BrushDesc& brush, HGDIOBJ native) override;
  void SelectFont(const LOGFONT& font, HGDIOBJ native) override;
  int SetBkMode(int mode) override;
  COLORREF SetTextColor(COLORREF color) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Text(int x, int y, const char* text, int length) override;
  void DrawIcon(int x, int y, HICON icon) override;
  int GetDeviceCaps(int index) override;
  void RestoreBackground(int left, int top, int right, int bottom) override;

 private:
  RecordedCall& Record(RecordedCall::Kind kind, int a = 0, int b = 0, int c = 0, int d = 0);

  std::vector<RecordedCall>& m_log;
  int m_logPixelsY;
  RecordedCall m_state;
};

}  // namespace fw
