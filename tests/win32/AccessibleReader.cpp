// A screen reader's view of a window of another process through Active
// Accessibility, for the end-to-end tests under Wine:
//
//   accessible_reader TITLE
//
// watches the focus, name and description events of the process that shows
// the top-level window TITLE (out of context, as screen readers take them)
// and, for each, reads the object of the window's client area, as a screen
// reader does when the object it speaks of changes.  One line in UTF-8 for
// the start and for each event, fields separated by tabs:
//
//   EVENT  ROLE  FOCUSED  NAME  DESCRIPTION
//
// EVENT is "ready" for the start, "focus plot", "name plot" or
// "description plot" for the window's client area and "focus CLASS TEXT" for
// another window; ROLE the role's number; FOCUSED "yes" or "no".  A failed
// read gives "EVENT  error WHAT 0xHRESULT" instead.  It ends with the window;
// exit status 1 with the failure on standard error if it cannot start.
#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ComRef.h"

namespace {

HWND g_window = nullptr;
// The events seen and not yet written, oldest first.
std::vector<std::string> g_events;

std::string Utf8(const wchar_t* text, int length) {
  if (length <= 0) {
    return {};
  }
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

std::string Error(const char* what, HRESULT status) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lx", static_cast<unsigned long>(status));
  return std::string("error ") + what + " " + code;
}

// The fields after the event's: the object as it is now.
std::string ReadObject() {
  fw::ComRef<IAccessible> object;
  // __uuidof: mingw-w64's oleacc library has a code thunk of the id's name.
  HRESULT status =
      ::AccessibleObjectFromWindow(g_window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible), object.OutVoid());
  if (FAILED(status) || !object) {
    return Error("AccessibleObjectFromWindow", status);
  }
  VARIANT self;
  ::VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role;
  ::VariantInit(&role);
  if (FAILED(status = object->get_accRole(self, &role)) || role.vt != VT_I4) {
    return Error("get_accRole", status);
  }
  VARIANT state;
  ::VariantInit(&state);
  if (FAILED(status = object->get_accState(self, &state)) || state.vt != VT_I4) {
    return Error("get_accState", status);
  }
  std::string fields = std::to_string(role.lVal) + "\t" + ((state.lVal & STATE_SYSTEM_FOCUSED) != 0 ? "yes" : "no");
  for (const bool name : {true, false}) {
    BSTR text = nullptr;
    status = name ? object->get_accName(self, &text) : object->get_accDescription(self, &text);
    if (FAILED(status)) {
      return Error(name ? "get_accName" : "get_accDescription", status);
    }
    fields += '\t';
    fields += Utf8(text, static_cast<int>(::SysStringLen(text)));
    ::SysFreeString(text);
  }
  return fields;
}

void Write(const std::string& event) {
  std::fputs((event + "\t" + ReadObject() + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// The program that raised the event may wait for this to return: the object
// is read later, from the loop.
void CALLBACK OnEvent(HWINEVENTHOOK /*hook*/, DWORD event, HWND window, LONG object, LONG child, DWORD /*thread*/,
                      DWORD /*time*/) {
  const char* kind = event == EVENT_OBJECT_FOCUS               ? "focus"
                     : event == EVENT_OBJECT_NAMECHANGE        ? "name"
                     : event == EVENT_OBJECT_DESCRIPTIONCHANGE ? "description"
                                                               : nullptr;
  if (kind == nullptr || object != OBJID_CLIENT) {
    return;
  }
  if (window == g_window && child == CHILDID_SELF) {
    g_events.push_back(std::string(kind) + " plot");
  } else if (event == EVENT_OBJECT_FOCUS) {
    wchar_t className[64] = {};
    wchar_t text[128] = {};
    const int classLength = ::GetClassNameW(window, className, 64);
    const int textLength = ::GetWindowTextW(window, text, 128);
    g_events.push_back(std::string(kind) + " " + Utf8(className, classLength) + " " + Utf8(text, textLength));
  }
  ::PostThreadMessageW(::GetCurrentThreadId(), WM_NULL, 0, 0);
}

int Watch() {
  DWORD process = 0;
  ::GetWindowThreadProcessId(g_window, &process);
  const HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr, &OnEvent,
                                               process, 0, WINEVENT_OUTOFCONTEXT);
  if (hook == nullptr) {
    std::fprintf(stderr, "accessible_reader: SetWinEventHook failed: %lu\n", ::GetLastError());
    return 1;
  }
  Write("ready");
  // The window's end is looked for now and then.
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 200, nullptr);
  MSG msg{};
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && msg.hwnd == nullptr && !::IsWindow(g_window)) {
      break;
    }
    ::DispatchMessageW(&msg);
    while (!g_events.empty()) {
      const std::string event = g_events.front();
      g_events.erase(g_events.begin());
      Write(event);
    }
  }
  ::KillTimer(nullptr, timer);
  ::UnhookWinEvent(hook);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: accessible_reader TITLE\n", stderr);
    return 2;
  }
  g_window = ::FindWindowA(nullptr, argv[1]);
  if (g_window == nullptr) {
    std::fprintf(stderr, "accessible_reader: no window \"%s\"\n", argv[1]);
    return 1;
  }
  if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    std::fputs("accessible_reader: CoInitializeEx failed\n", stderr);
    return 1;
  }
  const int status = Watch();
  ::CoUninitialize();
  return status;
}
