/*
 * Owns the X CLIPBOARD selection for copied text and a plot picture and answers other programs'
 * requests from a hidden input-only window. Copy encodes the picture as PNG, gets a server
 * timestamp by touching a property on that window, claims the selection and keeps the UTF-8 text
 * and PNG bytes. FLTK's system handler passes selection and property events to Handle, which
 * answers requests, drops the data when another program takes over and feeds incremental
 * transfers, with a timeout for stalled ones. HandleUntil runs a private event loop that waits for
 * the timestamp and, on destruction, for the clipboard manager.
 */
#include "X11Clipboard.h"

#include <FL/Fl.H>
#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <iterator>

#include "BackBuffer.h"
#include "Codepage1252.h"
#include "PngEncoder.h"

namespace fw {

namespace {

// How long the clipboard manager may take over the entry at the end.
constexpr std::chrono::seconds kHandOverTime{2};
// How long the server may take to tell the time.
constexpr std::chrono::seconds kServerTimeWait{1};

// Interns all twelve names in one round trip; the constructor unpacks the result by position.
std::array<Atom, 12> InternAtoms(Display* display) {
  std::array<const char*, 12> names{"CLIPBOARD",         "TARGETS",     "TIMESTAMP",
                                    "MULTIPLE",          "ATOM_PAIR",   "SAVE_TARGETS",
                                    "CLIPBOARD_MANAGER", "UTF8_STRING", "text/plain;charset=utf-8",
                                    "image/png",         "INCR",        "POLYKURV_CLIPBOARD"};
  std::array<Atom, 12> atoms{};
  XInternAtoms(display, const_cast<char**>(names.data()), static_cast<int>(names.size()), False, atoms.data());
  return atoms;
}

// The largest property one request can carry, as the ICCCM reckons it, at
// most 256 KiB; anything larger goes in pieces.
std::size_t MaxPiece(Display* display) {
  const long extended = XExtendedMaxRequestSize(display);
  const long words = extended > 0 ? extended : XMaxRequestSize(display);
  // Sizes are in 4-byte words, with 100 words left for the request itself: a limit of 65535 words
  // gives (65535 - 100) * 4 = 261740 bytes, inside the 4 KiB to 256 KiB clamp.
  return static_cast<std::size_t>(std::clamp<long>((words - 100) * 4, 4096, 262144));
}

}  // namespace

X11Clipboard::X11Clipboard(Display* display)
    : m_display(display),
      m_atoms([display] {
        // Unpacked by position, so this order must match the names in InternAtoms.
        const std::array<Atom, 12> a = InternAtoms(display);
        return Atoms{a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11]};
      }()),
      m_maxPiece(MaxPiece(display)),
      m_transfers(display, m_atoms.incr) {
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  attributes.override_redirect = True;
  // Off screen, input-only and override-redirect: it can own the selection and receive property
  // events but is never managed or seen.
  m_window = XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                           CopyFromParent, CWEventMask | CWOverrideRedirect, &attributes);
  // From here on, every X event FLTK reads is offered to Handle first.
  Fl::add_system_handler(&X11Clipboard::SystemEvent, this);
}

X11Clipboard::~X11Clipboard() {
  // Runs while the handler and the window still exist, since it waits on that window for the
  // manager's reply.
  HandOver();
  Fl::remove_system_handler(&X11Clipboard::SystemEvent);
  // Removes any pending transfer timeout so it cannot fire on a destroyed object.
  Fl::remove_timeout(&X11Clipboard::TransfersDue, this);
  XDestroyWindow(m_display, m_window);
  XFlush(m_display);
}

ClipboardCopy X11Clipboard::Copy(const BackBuffer* buffer, const PixelRect& picture, const std::string& text) {
  std::vector<std::uint8_t> png;
  // Without a buffer or with an empty rectangle, only text is copied.
  if (buffer != nullptr && picture.width > 0 && picture.height > 0) {
    png = PngEncoder::Encode(picture.width, picture.height, buffer->ReadRgb(picture));
  }
  // The server's time orders this copy after every earlier one, whichever
  // program made it.
  const Time now = ServerTime();
  XSetSelectionOwner(m_display, m_atoms.clipboard, m_window, now);
  // An owner with a newer time keeps the selection despite the request, so ownership is read back
  // to check.
  if (XGetSelectionOwner(m_display, m_atoms.clipboard) != m_window) {
    m_owned = false;
    m_utf8.clear();
    m_png.clear();
    return ClipboardCopy::Nothing;
  }
  m_owned = true;
  m_ownedSince = now;
  m_utf8 = Codepage1252::ToUtf8(text);
  m_png = std::move(png);
  // A failed encoding leaves the PNG empty, so the copy becomes text only.
  return m_png.empty() ? ClipboardCopy::TextOnly : ClipboardCopy::PictureAndText;
}

// ---------------------------------------------------------------------------
// Events

int X11Clipboard::SystemEvent(void* event, void* data) {
  // A nonzero return tells FLTK the event was used up.
  return static_cast<X11Clipboard*>(data)->Handle(*static_cast<XEvent*>(event)) ? 1 : 0;
}

bool X11Clipboard::Handle(const XEvent& event) {
  // Incremental transfers see events first; a consumed event may move their next deadline, so the
  // timer is rearmed.
  if (m_transfers.Handle(event)) {
    ScheduleTransfers();
    return true;
  }
  switch (event.type) {
    case SelectionRequest:
      // Events for other windows are left for FLTK to process.
      if (event.xselectionrequest.owner != m_window) {
        return false;
      }
      Answer(event.xselectionrequest);
      ScheduleTransfers();
      return true;
    case SelectionClear:
      if (event.xselectionclear.window != m_window) {
        return false;
      }
      // Only losing CLIPBOARD drops the entry.
      if (event.xselectionclear.selection == m_atoms.clipboard) {
        m_owned = false;
        m_utf8.clear();
        m_png.clear();
      }
      return true;
    case SelectionNotify:
      if (event.xselection.requestor != m_window) {
        return false;
      }
      // Any reply for the manager's selection, saved or refused, ends the hand-over wait.
      m_managerAnswered = m_managerAnswered || event.xselection.selection == m_atoms.manager;
      return true;
    case PropertyNotify:
      if (event.xproperty.window != m_window) {
        return false;
      }
      // Every property change on the window records the server's time; the flag ServerTime waits
      // on is set only for the own atom.
      m_propertyTime = event.xproperty.time;
      m_propertyChanged = m_propertyChanged || event.xproperty.atom == m_atoms.own;
      return true;
    default:
      return false;
  }
}

void X11Clipboard::TransfersDue(void* data) {
  auto* clipboard = static_cast<X11Clipboard*>(data);
  // FLTK's timer callback: gives up stalled transfers, then rearms for the next deadline.
  clipboard->m_transfers.DropStalled(Clock::now());
  clipboard->ScheduleTransfers();
}

void X11Clipboard::ScheduleTransfers() {
  // At most one timeout is pending: the old one is removed first, and none is set once no transfer
  // remains.
  Fl::remove_timeout(&X11Clipboard::TransfersDue, this);
  if (const auto next = m_transfers.NextDeadline(); next) {
    const std::chrono::duration<double> wait = *next - Clock::now();
    // A deadline already past fires at once.
    Fl::add_timeout(std::max(wait.count(), 0.0), &X11Clipboard::TransfersDue, this);
  }
}

// Flushes, then handles only this clipboard's events until done() holds or the deadline passes,
// returning false on timeout; all other events stay queued for FLTK.
bool X11Clipboard::HandleUntil(Clock::time_point deadline, const std::function<bool()>& done) {
  XFlush(m_display);
  const auto ours = [](Display* /*display*/, XEvent* event, XPointer self) -> Bool {
    auto* clipboard = reinterpret_cast<X11Clipboard*>(self);
    const Window window = clipboard->m_window;
    switch (event->type) {
      case SelectionRequest:
        return event->xselectionrequest.owner == window ? True : False;
      case SelectionClear:
        return event->xselectionclear.window == window ? True : False;
      case SelectionNotify:
        return event->xselection.requestor == window ? True : False;
      case PropertyNotify:
        // The requestors' properties, while their transfers last.
        return event->xproperty.window == window || clipboard->m_transfers.Watches(event->xproperty.window) ? True
                                                                                                            : False;
      default:
        return False;
    }
  };
  while (!done()) {
    XEvent event;
    // Takes the first matching event without blocking and leaves the others queued in order.
    if (XCheckIfEvent(m_display, &event, ours, reinterpret_cast<XPointer>(this)) == True) {
      Handle(event);
      continue;
    }
    const Clock::time_point now = Clock::now();
    // FLTK's timer does not run inside this loop, so stalled transfers are dropped here.
    m_transfers.DropStalled(now);
    if (now >= deadline) {
      return false;
    }
    pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
    // Rounded up, so a remaining 0.3 ms waits 1 ms instead of polling with 0.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    poll(&connection, 1, static_cast<int>(wait.count()));
  }
  return true;
}

Time X11Clipboard::ServerTime() {
  m_propertyChanged = false;
  const long none = 0;
  // Appending zero elements changes nothing but still makes the server send a PropertyNotify that
  // carries its time.
  XChangeProperty(m_display, m_window, m_atoms.own, XA_INTEGER, 32, PropModeAppend,
                  reinterpret_cast<const unsigned char*>(&none), 0);
  if (!HandleUntil(Clock::now() + kServerTimeWait, [this] { return m_propertyChanged; })) {
    // Without a reply within a second CurrentTime is used, and Answer then accepts requests of any
    // time.
    return CurrentTime;
  }
  return m_propertyTime;
}

// ---------------------------------------------------------------------------
// Requests

void X11Clipboard::Answer(const XSelectionRequestEvent& request) {
  // A request from before the copy asks for an entry that is gone.
  const bool current = m_owned && request.selection == m_atoms.clipboard &&
                       (request.time == CurrentTime || m_ownedSince == CurrentTime || request.time >= m_ownedSince);
  // Clients older than the ICCCM name no property: the target is one.
  const Atom property = request.property != None ? request.property : request.target;
  bool converted = false;
  if (current) {
    // MULTIPLE needs a named property holding its pairs; every other target goes to Convert.
    converted = request.target == m_atoms.multiple
                    ? request.property != None && ConvertMultiple(request.requestor, property)
                    : Convert(request.requestor, request.target, property);
  }
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = m_display;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  // None tells the requestor the conversion was refused.
  reply.xselection.property = converted ? property : None;
  reply.xselection.time = request.time;
  // With an empty event mask, the event goes to the client that created the requestor window.
  XSendEvent(m_display, request.requestor, False, NoEventMask, &reply);
  XFlush(m_display);
}

bool X11Clipboard::Convert(Window requestor, Atom target, Atom property) {
  const auto put32 = [&](Atom type, const std::vector<long>& values) {
    XChangeProperty(m_display, requestor, property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
  };
  // Lists what may be asked for, offering image/png only when a picture is kept.
  if (target == m_atoms.targets) {
    std::vector<long> targets{static_cast<long>(m_atoms.targets), static_cast<long>(m_atoms.timestamp),
                              static_cast<long>(m_atoms.multiple), static_cast<long>(m_atoms.utf8),
                              static_cast<long>(m_atoms.textPlain)};
    if (!m_png.empty()) {
      targets.push_back(static_cast<long>(m_atoms.png));
    }
    put32(XA_ATOM, targets);
  } else if (target == m_atoms.timestamp) {
    // The time the selection was taken, as Copy read it.
    put32(XA_INTEGER, {static_cast<long>(m_ownedSince)});
  } else if (target == m_atoms.saveTargets) {
    // A manager that asks its way: nothing to say, but not refused.
    put32(XInternAtom(m_display, "NULL", False), {});
  } else if (target == m_atoms.utf8 || target == m_atoms.textPlain) {
    // Both text targets get the same UTF-8 bytes, typed with the target that was asked for.
    Put(requestor, property, target, std::vector<std::uint8_t>(m_utf8.begin(), m_utf8.end()));
  } else if (target == m_atoms.png && !m_png.empty()) {
    Put(requestor, property, target, m_png);
  } else {
    // Unknown targets, and PNG when there is no picture, are refused.
    return false;
  }
  return true;
}

bool X11Clipboard::ConvertMultiple(Window requestor, Atom property) {
  // The pairs of target and property, each answered in turn; a refused one's
  // property becomes None.
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  // Reads up to 1024 longs, that is 512 pairs, and accepts only format 32.
  if (XGetWindowProperty(m_display, requestor, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                         &remaining, &data) != Success ||
      data == nullptr || format != 32) {
    XFree(data);
    return false;
  }
  // An odd count drops its last item: 5 items keep 4, two pairs.
  std::vector<long> pairs(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + (count & ~1UL));
  XFree(data);
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const auto target = static_cast<Atom>(pairs[i]);
    const auto into = static_cast<Atom>(pairs[i + 1]);
    // Nested MULTIPLE, pairs without a property and failed conversions are marked by setting that
    // pair's property to None.
    if (target == m_atoms.multiple || into == None || !Convert(requestor, target, into)) {
      pairs[i + 1] = None;
    }
  }
  // Written back with the requestor's own type, so it can see which pairs succeeded.
  XChangeProperty(m_display, requestor, property, type, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(pairs.data()), static_cast<int>(pairs.size()));
  return true;
}

void X11Clipboard::Put(Window requestor, Atom property, Atom type, const std::vector<std::uint8_t>& data) {
  // Data over the request limit is sent through INCR in pieces of m_maxPiece; anything smaller
  // goes in one 8-bit property.
  if (data.size() > m_maxPiece) {
    m_transfers.Start(requestor, property, type, data, m_maxPiece);
    return;
  }
  XChangeProperty(m_display, requestor, property, type, 8, PropModeReplace, data.data(), static_cast<int>(data.size()));
}

// ---------------------------------------------------------------------------
// The end: the clipboard manager takes the entry over

void X11Clipboard::HandOver() {
  // Hands over only while this program still holds CLIPBOARD and some client owns the clipboard
  // manager selection.
  if (!m_owned || XGetSelectionOwner(m_display, m_atoms.clipboard) != m_window ||
      XGetSelectionOwner(m_display, m_atoms.manager) == None) {
    return;
  }
  // What the manager is to keep: the entry's own formats.
  std::vector<long> formats{static_cast<long>(m_atoms.utf8), static_cast<long>(m_atoms.textPlain)};
  if (!m_png.empty()) {
    formats.push_back(static_cast<long>(m_atoms.png));
  }
  // The manager reads the formats to save from this property, so it is written before the request.
  XChangeProperty(m_display, m_window, m_atoms.own, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(formats.data()), static_cast<int>(formats.size()));
  // Reset before the request, so an earlier reply cannot end this wait.
  m_managerAnswered = false;
  XConvertSelection(m_display, m_atoms.manager, m_atoms.saveTargets, m_atoms.own, m_window, m_ownedSince);
  // The result is ignored: after two seconds the program goes on whether or not the entry was
  // saved.
  HandleUntil(Clock::now() + kHandOverTime, [this] { return m_managerAnswered; });
}

}  // namespace fw
