#pragma once

// The boundary between the framework's portable core and a platform: what a
// backend implements.  The core's services to a backend in turn are in
// ActiveBackend.h, MessageDelivery.h, WindowRegistry.h (with CWnd::Attach)
// and AppMain.h.
//
// The core owns the object model (application, windows, dialogs, message
// maps, device-context and drawing-object wrappers) and all dispatch.  A
// backend only translates: it creates native windows from dialog templates,
// turns native events into window messages delivered through fw::Deliver,
// carries out the platform's default processing of a message, and turns
// drawing calls into native drawing.  The program's code never sees it.
//
// Where most platforms behave alike the seam has a default, so a backend
// writes only what differs: painting through the client area's device
// context, drawing objects that are their description only, a 96-dpi
// screen, no help engine.

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "AfxTypes.h"
#include "ClipboardCopy.h"
#include "Device.h"

class CDialog;
class CWnd;

namespace fw {

class Backend {
 public:
  virtual ~Backend() = default;

  // Dialogs.  RunModalDialog creates the window from the dialog template,
  // sets dialog.m_hWnd, delivers WM_INITDIALOG, runs the modal loop until
  // EndDialog is called and returns its result, or -1 when the dialog
  // could not be created.  The window is gone and m_hWnd null on return.
  virtual INT_PTR RunModalDialog(CDialog& dialog, UINT templateId, HWND parent) = 0;
  virtual void EndDialog(HWND window, INT_PTR result) = 0;

  // The platform's processing of a message the program did not handle.
  virtual LRESULT DefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // Sends a message to a window now and returns what it answered.
  virtual LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

  // Window state.
  virtual BOOL GetClientRect(HWND window, RECT* rect) = 0;
  // By default never: not every platform minimises windows.
  virtual BOOL IsIconic(HWND window);
  virtual BOOL ShowWindow(HWND window, int command) = 0;
  virtual HICON SetIcon(HWND window, HICON icon, BOOL big) = 0;
  virtual HMENU GetSystemMenu(HWND window, BOOL revert) = 0;
  virtual BOOL AppendMenuItem(HMENU menu, UINT flags, UINT_PTR id, const char* text) = 0;
  // The text of the dialog's control `id`, in code page 1252; FALSE where
  // the dialog has no such control.
  virtual BOOL SetControlText(HWND dialog, int id, const char* text) = 0;

  // Drawing.  ClientDevice returns null when no device context can be had;
  // BeginPaint by default paints through the same device.
  virtual std::unique_ptr<Device> ClientDevice(HWND window) = 0;
  virtual std::unique_ptr<Device> BeginPaint(HWND window);
  // By default a pen, brush or font needs nothing native: the device reads
  // its description when it is selected, and the handle is only a distinct
  // token.
  virtual HGDIOBJ CreatePen(const PenDesc& pen);
  virtual HGDIOBJ CreateBrush(const BrushDesc& brush);
  virtual HGDIOBJ CreateFont(const LOGFONT& font);
  virtual void DeleteObject(HGDIOBJ object);
  // By default the program sees the screen at 96 dpi, whatever its real
  // resolution; the backend draws the picture at the desktop's scale.
  virtual int ScreenDeviceCaps(int index);
  virtual int SystemMetrics(int index) = 0;

  // Resources compiled into the program: the raw bytes of resource (type,
  // id) in the standard binary formats, or nothing.
  virtual std::optional<std::span<const std::byte>> ResourceData(WORD type, WORD id) = 0;
  virtual HICON IconFromResource(WORD id) = 0;

  // Shell services.
  virtual int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) = 0;
  // By default there is no help engine for the program's help files.
  virtual BOOL CallHelpEngine(HWND window, const char* helpFile, UINT command, DWORD_PTR data);
  // Full path of the program's executable, in the program's code page.
  virtual std::string ModulePath() = 0;

  // The window system's clipboard: `text` (code page 1252) and, where
  // `picture` is not empty, the pixels of that rectangle of the window's
  // client area as they are on screen now, in the display's own pixels
  // (twice as many each way at 2x), as one entry in the formats the
  // platform's programs read.  By default there is no clipboard.
  virtual ClipboardCopy CopyToClipboard(HWND /*window*/, const RECT& /*picture*/, const char* /*text*/) {
    return ClipboardCopy::Nothing;
  }

  // Accessibility: what the window's client area shows, in words, for a
  // screen reader (a short name and a description), and, when not empty, a
  // short sentence about the change just made, announced once.  Texts in the
  // program's code page.  `takesFocus` says that the client area is what the
  // keys now edit: screen readers speak changes only of the focused object,
  // so the client area then reports the accessible focus, and gives it back
  // to the dialog's focused control when it is false again.  Where the
  // platform gives the client area no accessible object of its own there is
  // nothing to do.
  virtual void DescribeClientArea(HWND /*window*/, const char* /*name*/, const char* /*description*/,
                                  const char* /*announcement*/, bool /*takesFocus*/) {}
};

}  // namespace fw
