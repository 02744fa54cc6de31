// What another program pastes from the clipboard, for the end-to-end tests
// under Wine:
//
//   clipboard_reader empty
//   clipboard_reader read TEXT_FILE PICTURE_FILE
//
// "empty" empties the clipboard, so that a copy after it is told from what
// was there before.  "read" waits (at most 30 seconds) until the clipboard
// holds text, opens it once its owner has closed it, and writes its
// CF_UNICODETEXT as UTF-8 to TEXT_FILE and its CF_DIB, if it has one, as a
// binary PPM (top row first) to PICTURE_FILE; the files are Windows paths.
// Exit status 0 with both, 3 with the text alone, 1 on failure (on standard
// error).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kDeadlineMs = 30000;
constexpr DWORD kPollMs = 20;

// Opens the clipboard within the deadline: its owner may hold it a moment.
bool Open(DWORD since) {
  while (::OpenClipboard(nullptr) == FALSE) {
    if (::GetTickCount() - since > kDeadlineMs) {
      return false;
    }
    ::Sleep(kPollMs);
  }
  return true;
}

bool WriteFile(const char* path, const std::string& bytes) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

bool ReadText(const char* path) {
  const HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
  const auto* text = data != nullptr ? static_cast<const wchar_t*>(::GlobalLock(data)) : nullptr;
  if (text == nullptr) {
    std::fputs("clipboard_reader: no CF_UNICODETEXT\n", stderr);
    return false;
  }
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
  ::GlobalUnlock(data);
  bytes.resize(bytes.size() - 1);  // the terminating zero
  return WriteFile(path, bytes);
}

// A DIB of 24 or 32 bits a pixel without a colour table, either way up.
bool ReadPicture(HANDLE data, const char* path) {
  const auto* bytes = static_cast<const unsigned char*>(::GlobalLock(data));
  if (bytes == nullptr) {
    return false;
  }
  BITMAPINFOHEADER header;
  std::memcpy(&header, bytes, sizeof header);
  const int width = header.biWidth;
  const bool bottomUp = header.biHeight > 0;
  const int height = bottomUp ? header.biHeight : -header.biHeight;
  const int bytesPerPixel = header.biBitCount / 8;
  if (header.biCompression != BI_RGB || (bytesPerPixel != 3 && bytesPerPixel != 4) || width <= 0 ||
      header.biClrUsed != 0) {
    ::GlobalUnlock(data);
    std::fprintf(stderr, "clipboard_reader: a DIB of %d bits, compression %lu\n", header.biBitCount,
                 static_cast<unsigned long>(header.biCompression));
    return false;
  }
  const std::size_t stride = ((static_cast<std::size_t>(width) * bytesPerPixel + 3) / 4) * 4;
  const unsigned char* bits = bytes + header.biSize;
  std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  for (int row = 0; row < height; ++row) {
    const unsigned char* line = bits + stride * static_cast<std::size_t>(bottomUp ? height - 1 - row : row);
    for (int x = 0; x < width; ++x) {
      const unsigned char* pixel = line + static_cast<std::size_t>(x) * bytesPerPixel;
      ppm += static_cast<char>(pixel[2]);
      ppm += static_cast<char>(pixel[1]);
      ppm += static_cast<char>(pixel[0]);
    }
  }
  ::GlobalUnlock(data);
  return WriteFile(path, ppm);
}

int Read(const char* textPath, const char* picturePath) {
  const DWORD since = ::GetTickCount();
  while (::IsClipboardFormatAvailable(CF_UNICODETEXT) == FALSE) {
    if (::GetTickCount() - since > kDeadlineMs) {
      std::fputs("clipboard_reader: no text came\n", stderr);
      return 1;
    }
    ::Sleep(kPollMs);
  }
  if (!Open(since)) {
    std::fputs("clipboard_reader: the clipboard stayed open\n", stderr);
    return 1;
  }
  int status = 1;
  if (ReadText(textPath)) {
    const HANDLE picture = ::GetClipboardData(CF_DIB);
    status = picture == nullptr ? 3 : (ReadPicture(picture, picturePath) ? 0 : 1);
  }
  ::CloseClipboard();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "empty") == 0) {
    if (!Open(::GetTickCount()) || ::EmptyClipboard() == FALSE) {
      std::fputs("clipboard_reader: could not empty the clipboard\n", stderr);
      return 1;
    }
    ::CloseClipboard();
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "read") == 0) {
    return Read(argv[2], argv[3]);
  }
  std::fputs("usage: clipboard_reader empty | read TEXT_FILE PICTURE_FILE\n", stderr);
  return 2;
}
