/*
 * Copies text and, when the rectangle is not empty, a picture of that part of the window to the
 * clipboard. A WindowClipboard holds the clipboard open from its construction to its destruction.
 * Copy empties the clipboard, puts the text first and the picture second, so the result tells how
 * far it got: Nothing, TextOnly or PictureAndText. DibCanvas gives the picture a memory context
 * whose pixels can be read directly once BitBlt has drawn into it.
 */
#include "WindowClipboard.h"

#include <cstring>
#include <string>

#include "Codepage1252.h"

namespace fw {

namespace {

// How often, and how far apart, opening a clipboard another program holds is
// tried: at most a tenth of a second in all, as the key waits for it.
constexpr int kOpenAttempts = 5;
constexpr DWORD kOpenRetryMs = 20;

// A memory device context with a DIB section selected into it, given back
// and deleted with the object.
class DibCanvas {
 public:
  DibCanvas(HDC screen, const BITMAPINFO& info) : m_dc(::CreateCompatibleDC(screen)) {
    if (m_dc != nullptr) {
      m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
    }
    if (m_bitmap != nullptr) {
      m_old = ::SelectObject(m_dc, m_bitmap);
    }
  }
  ~DibCanvas() {
    if (m_old != nullptr) {
      ::SelectObject(m_dc, m_old);
    }
    if (m_bitmap != nullptr) {
      ::DeleteObject(m_bitmap);
    }
    if (m_dc != nullptr) {
      ::DeleteDC(m_dc);
    }
  }
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  // Null unless the context, the DIB section and the selection all succeeded, so a caller checks
  // one value.
  [[nodiscard]] HDC Dc() const { return m_old != nullptr ? m_dc : nullptr; }
  [[nodiscard]] const void* Bits() const { return m_bits; }

 private:
  HDC m_dc;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  void* m_bits = nullptr;
};

}  // namespace

WindowClipboard::WindowClipboard(HWND window) : m_window(window) {
  // Stops at the first success; five attempts mean at most four waits of 20 ms, 80 ms in all.
  for (int attempt = 0; attempt < kOpenAttempts && !m_open; ++attempt) {
    if (attempt > 0) {
      ::Sleep(kOpenRetryMs);
    }
    m_open = ::OpenClipboard(window) != FALSE;
  }
}

WindowClipboard::~WindowClipboard() {
  if (m_open) {
    ::CloseClipboard();
  }
}

ClipboardCopy WindowClipboard::Copy(HWND window, const RECT& picture, const char* text) {
  WindowClipboard clipboard(window);
  // The text goes in before the picture, so a failed picture still leaves the text on the now
  // emptied clipboard.
  if (!clipboard.m_open || !::EmptyClipboard() || !clipboard.PutText(text)) {
    return ClipboardCopy::Nothing;
  }
  if (::IsRectEmpty(&picture) || !clipboard.PutPicture(picture)) {
    return ClipboardCopy::TextOnly;
  }
  return ClipboardCopy::PictureAndText;
}

// On failure the memory is freed here; on success it must not be freed, since the clipboard owns
// it.
bool WindowClipboard::Put(UINT format, HGLOBAL memory) {
  if (::SetClipboardData(format, memory) != nullptr) {
    return true;  // the clipboard owns it now
  }
  ::GlobalFree(memory);
  return false;
}

bool WindowClipboard::PutText(const char* text) {
  const std::u16string wide = Codepage1252::ToUtf16(text);
  // Counts the terminating null: "ab" gives 3 units of 2 bytes, 6 bytes.
  const std::size_t bytes = (wide.size() + 1) * sizeof(char16_t);
  const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) {
    return false;
  }
  void* target = ::GlobalLock(memory);
  if (target == nullptr) {
    ::GlobalFree(memory);
    return false;
  }
  std::memcpy(target, wide.c_str(), bytes);
  ::GlobalUnlock(memory);
  return Put(CF_UNICODETEXT, memory);
}

bool WindowClipboard::PutPicture(const RECT& picture) {
  const int width = picture.right - picture.left;
  const int height = picture.bottom - picture.top;
  BITMAPINFO info{};
  BITMAPINFOHEADER& header = info.bmiHeader;
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = width;
  header.biHeight = height;  // bottom-up, as programs that paste expect
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  // DIB rows are padded to whole 4-byte words: a width of 5 gives 15 bytes, rounded up to 16.
  const std::size_t stride = ((static_cast<std::size_t>(width) * 3 + 3) / 4) * 4;
  const std::size_t imageBytes = stride * static_cast<std::size_t>(height);
  header.biSizeImage = static_cast<DWORD>(imageBytes);

  const HDC windowDc = ::GetDC(m_window);
  if (windowDc == nullptr) {
    return false;
  }
  bool copied = false;
  {
    DibCanvas canvas(windowDc, info);
    copied = canvas.Dc() != nullptr &&
             ::BitBlt(canvas.Dc(), 0, 0, width, height, windowDc, picture.left, picture.top, SRCCOPY) != FALSE &&
             ::GdiFlush() != FALSE;
    if (copied) {
      // CF_DIB is the header followed directly by the pixels; 24-bit BI_RGB needs no colour table.
      const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, sizeof header + imageBytes);
      auto* target = memory != nullptr ? static_cast<unsigned char*>(::GlobalLock(memory)) : nullptr;
      if (target == nullptr) {
        if (memory != nullptr) {
          ::GlobalFree(memory);
        }
        copied = false;
      } else {
        std::memcpy(target, &header, sizeof header);
        // This runs inside the block, before the canvas deletes the bitmap whose bits it reads.
        std::memcpy(target + sizeof header, canvas.Bits(), imageBytes);
        ::GlobalUnlock(memory);
        copied = Put(CF_DIB, memory);
      }
    }
  }
  ::ReleaseDC(m_window, windowDc);
  return copied;
}

}  // namespace fw
