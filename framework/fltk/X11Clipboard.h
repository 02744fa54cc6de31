#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ClipboardCopy.h"
#include "DialogLayout.h"
#include "IncrTransfers.h"

namespace fw {

class BackBuffer;

// The program's entry on the X CLIPBOARD selection: a picture as
// `image/png` and a text as UTF-8, offered from a window of its own that
// nobody sees, to every program that asks, for as long as no other program
// takes the selection.  Requests are answered as FLTK's loop delivers them,
// and never wait for the requestor.  When it is destroyed while it still
// owns the selection it hands the entry to the desktop's clipboard manager
// (SAVE_TARGETS), which then keeps it after the program has ended; a
// manager that does not answer in time is not waited for.
class X11Clipboard {
 public:
  // The display must be open (FLTK's).
  explicit X11Clipboard(Display* display);
  ~X11Clipboard();
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  // Takes the selection with `text` (code page 1252) and, unless `picture`
  // is empty or no `buffer` is given, the pixels of `picture` (device pixels)
  // of the buffer as they are now.
  ClipboardCopy Copy(const BackBuffer* buffer, const PixelRect& picture, const std::string& text);

 private:
  using Clock = std::chrono::steady_clock;

  static int SystemEvent(void* event, void* data);
  static void TransfersDue(void* data);
  // Whether the event is the clipboard's; then it is handled.
  bool Handle(const XEvent& event);
  void Answer(const XSelectionRequestEvent& request);
  // Puts the entry's `target` into the requestor's property; false if there
  // is no such target.
  bool Convert(Window requestor, Atom target, Atom property);
  bool ConvertMultiple(Window requestor, Atom property);
  void Put(Window requestor, Atom property, Atom type, const std::vector<std::uint8_t>& data);
  void ScheduleTransfers();
  // The server's time now, from a change of a property of the window.
  Time ServerTime();
  void HandOver();
  // Handles the clipboard's events until `done` or the deadline; whether
  // `done` came.
  bool HandleUntil(Clock::time_point deadline, const std::function<bool()>& done);

  struct Atoms {
    Atom clipboard, targets, timestamp, multiple, atomPair, saveTargets, manager, utf8, textPlain, png, incr, own;
  };

  Display* m_display;
  Atoms m_atoms{};
  Window m_window = 0;
  std::size_t m_maxPiece = 0;
  Time m_ownedSince = CurrentTime;
  bool m_owned = false;
  std::string m_utf8;
  std::vector<std::uint8_t> m_png;
  IncrTransfers m_transfers;
  // The last time stamp of a change of one of the window's properties, and
  // the answer of the clipboard manager.
  Time m_propertyTime = CurrentTime;
  bool m_propertyChanged = false;
  bool m_managerAnswered = false;
};

}  // namespace fw
