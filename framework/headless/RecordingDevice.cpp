/*
 * Records drawing calls instead of drawing. Each call is appended to a log shared with the
 * backend, as a RecordedCall that carries a copy of the device's current pen, brush, font,
 * background mode and text color. Tests can then see what was selected when each call happened.
 * Select calls update that state before logging, and the Set calls return the previous value, as
 * GDI does.
 */
#include "RecordingDevice.h"

namespace fw {

RecordedCall& RecordingDevice::Record(RecordedCall::Kind kind, int a, int b, int c, int d) {
  // Starting from the state copies selections into the entry; the text is cleared so that each
  // call's text is its own.
  RecordedCall call = m_state;
  call.kind = kind;
  call.a = a;
  call.b = b;
  call.c = c;
  call.d = d;
  call.text.clear();
  m_log.push_back(call);
  // The reference is valid only until the next push_back on the log.
  return m_log.back();
}

void RecordingDevice::SelectPen(const PenDesc& pen, HGDIOBJ /*native*/) {
  m_state.pen = pen;
  m_state.hasPen = true;
  Record(RecordedCall::Kind::SelectPen);
}

void RecordingDevice::SelectBrush(const BrushDesc& brush, HGDIOBJ /*native*/) {
  m_state.brush = brush;
  m_state.hasBrush = true;
  Record(RecordedCall::Kind::SelectBrush);
}

void RecordingDevice::SelectFont(const LOGFONT& font, HGDIOBJ /*native*/) {
  m_state.font = font;
  m_state.hasFont = true;
  Record(RecordedCall::Kind::SelectFont);
}

int RecordingDevice::SetBkMode(int mode) {
  const int previous = m_state.bkMode;
  m_state.bkMode = mode;
  Record(RecordedCall::Kind::SetBkMode, mode);
  return previous;
}

COLORREF RecordingDevice::SetTextColor(COLORREF color) {
  const COLORREF previous = m_state.textColor;
  m_state.textColor = color;
  Record(RecordedCall::Kind::SetTextColor, static_cast<int>(color));
  return previous;
}

void RecordingDevice::MoveTo(int x, int y) { Record(RecordedCall::Kind::MoveTo, x, y); }

void RecordingDevice::LineTo(int x, int y) { Record(RecordedCall::Kind::LineTo, x, y); }

void RecordingDevice::Rectangle(int left, int top, int right, int bottom) {
  Record(RecordedCall::Kind::Rectangle, left, top, right, bottom);
}

void RecordingDevice::Text(int x, int y, const char* text, int length) {
  // `text` must hold `length` bytes; it need not end in a null.
  Record(RecordedCall::Kind::Text, x, y).text.assign(text, static_cast<std::size_t>(length));
}

void RecordingDevice::DrawIcon(int x, int y, HICON icon) {
  // Only whether an icon was given is recorded, not which one.
  Record(RecordedCall::Kind::DrawIcon, x, y).text = icon != nullptr ? "icon" : "";
}

int RecordingDevice::GetDeviceCaps(int index) { return index == LOGPIXELSY || index == LOGPIXELSX ? m_logPixelsY : 0; }

void RecordingDevice::RestoreBackground(int left, int top, int right, int bottom) {
  Record(RecordedCall::Kind::RestoreBackground, left, top, right, bottom);
}

}  // namespace fw
