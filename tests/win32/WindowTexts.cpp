// The texts of another process's windows as the windows themselves give them
// (WM_GETTEXT, which the system carries across processes), for the
// end-to-end tests under Wine:
//
//   window_texts TITLE
//
// writes a line "window" for each visible top-level window titled TITLE and
// after it one line for each of its child windows, in UTF-8, the fields
// separated by a tab:
//
//   ID  CLASS  TEXT
//
// the control's id, its class, and its text with "\r", "\n", "\t" and "\\"
// written as these escapes.
// Exit status 0, or 1 if there is no such window.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A window that does not answer within this long is taken to have no text.
constexpr UINT kAnswerMilliseconds = 5000;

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

// The window's own answer: GetWindowText does not ask the controls of other
// processes.
std::wstring Text(HWND window) {
  DWORD_PTR length = 0;
  if (::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerMilliseconds, &length) == 0) {
    return {};
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (::SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                            kAnswerMilliseconds, &copied) == 0) {
    return {};
  }
  text.resize(copied);
  return text;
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

BOOL CALLBACK WriteChild(HWND child, LPARAM /*unused*/) {
  wchar_t className[64] = {};
  const int classLength = ::GetClassNameW(child, className, 64);
  const std::string line = std::to_string(::GetDlgCtrlID(child)) + "\t" +
                           Utf8(std::wstring(className, static_cast<std::size_t>(classLength))) + "\t" +
                           Escaped(Utf8(Text(child))) + "\n";
  std::fputs(line.c_str(), stdout);
  return TRUE;
}

struct Search {
  std::wstring title;
  std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND window, LPARAM searchPointer) {
  auto* search = reinterpret_cast<Search*>(searchPointer);
  if (::IsWindowVisible(window) && Text(window) == search->title) {
    search->found.push_back(window);
  }
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: window_texts TITLE\n", stderr);
    return 2;
  }
  Search search;
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, nullptr, 0);
  search.title.resize(static_cast<std::size_t>(length));
  ::MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, search.title.data(), length);
  search.title.resize(static_cast<std::size_t>(length > 0 ? length - 1 : 0));
  ::EnumWindows(&Collect, reinterpret_cast<LPARAM>(&search));
  for (const HWND window : search.found) {
    std::fputs("window\n", stdout);
    ::EnumChildWindows(window, &WriteChild, 0);
  }
  std::fflush(stdout);
  return search.found.empty() ? 1 : 0;
}
