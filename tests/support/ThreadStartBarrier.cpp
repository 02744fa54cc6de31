// Holds the end of a Windows test program until every thread it has made has
// started.
//
// GoogleTest on Windows makes a thread at the first thread-local value it
// touches (it waits for the main thread to end, to free that thread's values).
// A short test may return from main while that thread is still being set up,
// and 32-bit Wine 8 cannot end a thread in that state: the process dies of
// SIGSEGV after the test has passed (docs/testing.md, "Wine").  So the end of
// the program waits until each other thread has run its thread-attach
// callbacks, which come only once the thread is set up, or has ended.  Every
// test executable of the Windows builds has this file; it needs no call.
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>

namespace {

class ThreadStartBarrier {
 public:
  constexpr ThreadStartBarrier() = default;

  // Creates the event that each started or ending thread sets and has the
  // program's end wait.
  void Arm() {
    m_changed = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::atexit([] { Instance().Await(); });
  }

  static ThreadStartBarrier& Instance();

  // The loader calls this for each thread's start and end, with its lock held.
  static void NTAPI OnThreadEvent(PVOID, DWORD reason, PVOID) {
    if (reason == DLL_THREAD_ATTACH || reason == DLL_THREAD_DETACH) {
      Instance().Record(::GetCurrentThreadId(), reason == DLL_THREAD_ATTACH);
    }
  }

 private:
  void Record(DWORD thread, bool running) {
    ::AcquireSRWLockExclusive(&m_lock);
    // A thread beyond the last slot goes unrecorded and the end waits for it
    // to end: a hang, never a crash.
    for (DWORD& slot : m_running) {
      if (slot == (running ? 0 : thread)) {
        slot = running ? thread : 0;
        break;
      }
    }
    ::ReleaseSRWLockExclusive(&m_lock);
    if (HANDLE changed = m_changed.load()) {
      ::SetEvent(changed);
    }
  }

  bool Running(DWORD thread) {
    ::AcquireSRWLockShared(&m_lock);
    bool found = false;
    for (DWORD slot : m_running) {
      found = found || slot == thread;
    }
    ::ReleaseSRWLockShared(&m_lock);
    return found;
  }

  // The first other thread of this process that has neither started nor
  // ended, or 0.
  DWORD Starting() {
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
      return 0;
    }
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    DWORD starting = 0;
    for (BOOL more = ::Thread32First(snapshot, &entry); more && starting == 0;
         more = ::Thread32Next(snapshot, &entry)) {
      if (entry.th32OwnerProcessID == ::GetCurrentProcessId() && entry.th32ThreadID != ::GetCurrentThreadId() &&
          !Running(entry.th32ThreadID)) {
        starting = entry.th32ThreadID;
      }
    }
    ::CloseHandle(snapshot);
    return starting;
  }

  void Await() {
    for (DWORD starting = Starting(); starting != 0; starting = Starting()) {
      // Until it ends or some thread starts or ends.
      if (const HANDLE thread = ::OpenThread(SYNCHRONIZE, FALSE, starting)) {
        const HANDLE either[] = {thread, m_changed.load()};
        ::WaitForMultipleObjects(2, either, FALSE, INFINITE);
        ::CloseHandle(thread);
      }
    }
  }

  static constexpr std::size_t kSlots = 256;
  SRWLOCK m_lock = SRWLOCK_INIT;
  DWORD m_running[kSlots] = {};
  std::atomic<HANDLE> m_changed = nullptr;
};

// Constant-initialised: a thread may start before the dynamic initialisers run.
constinit ThreadStartBarrier g_barrier;

ThreadStartBarrier& ThreadStartBarrier::Instance() { return g_barrier; }

[[maybe_unused]] const bool g_armed = (g_barrier.Arm(), true);

}  // namespace

// The loader calls the callbacks between the C runtime's markers .CRT$XLA and
// .CRT$XLZ, in the order of their sections' names.
extern "C" __attribute__((section(".CRT$XLP"), used)) const PIMAGE_TLS_CALLBACK polykurv_thread_start_barrier =
    &ThreadStartBarrier::OnThreadEvent;
