// The texts of a dialog of another process, as a screen reader on Windows
// asks each control for its text, for the end-to-end tests under Wine:
//
//   dialog_text_reader TITLE
//
// finds the top-level window TITLE (UTF-8) and writes one line in UTF-8 for
// each of its child windows, in their order:
//
//   ID  TEXT
//
// separated by a tab, TEXT as GetDlgItemTextW (WM_GETTEXT) answers, with
// "\r", "\n", "\t" and "\\" written as these escapes.  Exit status 1 with the
// failure on standard error if there is no such window.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const char* utf8) {
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), size);
  text.resize(static_cast<std::size_t>(size > 0 ? size - 1 : 0));
  return text;
}

std::string Utf8(const std::wstring& text) {
  if (text.empty()) {
    return {};
  }
  const int length = static_cast<int>(text.size());
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '\r':
        escaped += "\\r";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\\':
        escaped += "\\\\";
        break;
      default:
        escaped.push_back(c);
    }
  }
  return escaped;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: dialog_text_reader TITLE\n", stderr);
    return 1;
  }
  const HWND dialog = ::FindWindowW(nullptr, Wide(argv[1]).c_str());
  if (dialog == nullptr) {
    std::fprintf(stderr, "dialog_text_reader: no window \"%s\"\n", argv[1]);
    return 1;
  }
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const int id = ::GetDlgCtrlID(child);
    std::vector<wchar_t> buffer(4096, L'\0');
    const UINT length = ::GetDlgItemTextW(dialog, id, buffer.data(), static_cast<int>(buffer.size()));
    const std::string line = std::to_string(id) + "\t" + Escaped(Utf8(std::wstring(buffer.data(), length))) + "\n";
    std::fputs(line.c_str(), stdout);
  }
  return 0;
}
