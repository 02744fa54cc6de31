// Ends while the thread it has just made may still be starting, as a short
// test ends while GoogleTest's thread starts; ThreadStartBarrierTest runs it.
#include <windows.h>

namespace {

DWORD WINAPI Idle(LPVOID) {
  ::Sleep(INFINITE);
  return 0;
}

}  // namespace

int main() {
  ::CloseHandle(::CreateThread(nullptr, 0, &Idle, nullptr, 0, nullptr));
  return 0;
}
