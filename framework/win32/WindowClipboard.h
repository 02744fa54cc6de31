#pragma once

#include "AfxTypes.h"
#include "ClipboardCopy.h"

namespace fw {

// The system's clipboard, open for one copy by a window: the text as
// CF_UNICODETEXT and a rectangle of the window's client area as CF_DIB, in
// one entry (EmptyClipboard, then both).  Another program may hold the
// clipboard for a moment; opening it is tried a few times, briefly.  It is
// closed again when the object goes.
class WindowClipboard {
 public:
  explicit WindowClipboard(HWND window);
  ~WindowClipboard();
  WindowClipboard(const WindowClipboard&) = delete;
  WindowClipboard& operator=(const WindowClipboard&) = delete;

  // `text` in code page 1252; `picture` in client pixels, or empty for the
  // text alone.  The text goes first: without it nothing is said to be
  // copied, and the picture is not tried.
  static ClipboardCopy Copy(HWND window, const RECT& picture, const char* text);

 private:
  [[nodiscard]] bool PutText(const char* text);
  // The pixels of `picture` as they are on screen now, as a bottom-up
  // 24-bit DIB.
  [[nodiscard]] bool PutPicture(const RECT& picture);
  // Hands `memory` to the clipboard, or frees it.
  static bool Put(UINT format, HGLOBAL memory);

  HWND m_window;
  bool m_open = false;
};

}  // namespace fw
