#include "FltkBackend.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "BackBufferDevice.h"
#include "CDialog.h"
#include "Codepage1252.h"
#include "DialogTemplate.h"
#include "DialogWindow.h"
#include "EmbeddedResources.h"
#include "MessageBoxWindow.h"
#include "NativeIcon.h"

namespace fw {

namespace {

// The native object behind a pen, brush or font handle.  Pens and brushes
// need nothing native: the device reads their description when they are
// selected.  A font carries its Xft font, which the font cache keeps.
struct GdiObject {
  XftFont* font = nullptr;
};

}  // namespace

FltkBackend::FltkBackend() : m_fonts(fl_display) {
  Display* display = fl_display;
  const int heightPixels = DisplayHeight(display, fl_screen);
  const int heightMillimetres = DisplayHeightMM(display, fl_screen);
  if (heightMillimetres > 0) {
    m_logPixelsY = static_cast<int>(std::lround(heightPixels * 25.4 / heightMillimetres));
  }
  if (m_logPixelsY <= 0) {
    m_logPixelsY = 96;
  }
  Fl::background(212, 208, 200);
  Fl::visible_focus(1);
  Fl::add_system_handler(&FltkBackend::SystemEvent, this);
}

FltkBackend::~FltkBackend() {
  Fl::remove_system_handler(&FltkBackend::SystemEvent);
  for (auto& [key, color] : m_colors) {
    XftColorFree(fl_display, fl_visual->visual, fl_colormap, &color);
  }
}

// ---------------------------------------------------------------------------
// Motion events, merged the way the platform merges a pending mouse move
// with the next one: of a run of queued motion events of one window only
// the newest is delivered, so a slow redraw never builds a backlog.

int FltkBackend::SystemEvent(void* event, void* data) {
  auto* backend = static_cast<FltkBackend*>(data);
  auto* xevent = static_cast<XEvent*>(event);
  if (xevent->type != MotionNotify) {
    return 0;
  }
  DialogWindow* window = backend->DialogOfXid(xevent->xmotion.window);
  // A popup menu or a pressed button tracks the pointer through FLTK.
  if (window == nullptr || Fl::grab() != nullptr || (Fl::pushed() != nullptr && Fl::pushed() != window)) {
    return 0;
  }
  // Events already read come first; the socket is asked only when none are.
  if (XEventsQueued(fl_display, QueuedAlready) > 0 || XEventsQueued(fl_display, QueuedAfterReading) > 0) {
    XEvent next;
    XPeekEvent(fl_display, &next);
    if (next.type == MotionNotify && next.xmotion.window == xevent->xmotion.window) {
      return 1;
    }
  }
  window->PointerMoved(xevent->xmotion.x, xevent->xmotion.y, xevent->xmotion.state);
  return 1;
}

// ---------------------------------------------------------------------------
// Dialogs

void FltkBackend::PopModal(Fl_Window* window) {
  const auto found = std::find(m_modal.begin(), m_modal.end(), window);
  if (found != m_modal.end()) {
    m_modal.erase(found);
  }
}

DialogWindow* FltkBackend::InnermostDialog() const { return m_dialogs.empty() ? nullptr : m_dialogs.back(); }

bool FltkBackend::IsDialog(const Fl_Window* window) const {
  return std::find(m_dialogs.begin(), m_dialogs.end(), window) != m_dialogs.end();
}

DialogWindow* FltkBackend::DialogOfXid(unsigned long xid) const {
  for (DialogWindow* dialog : m_dialogs) {
    if (dialog->shown() && fl_xid(dialog) == xid) {
      return dialog;
    }
  }
  return nullptr;
}

FltkBackend::DialogFont FltkBackend::DialogFontFor(const std::string& face, int pointSize) {
  const auto key = std::make_pair(face, pointSize);
  if (const auto found = m_dialogFonts.find(key); found != m_dialogFonts.end()) {
    return found->second;
  }
  const int pixelSize = (pointSize * m_logPixelsY + 36) / 72;
  const std::string family = XftFontCache::ResolveFamily(face);
  DialogFont font{FL_HELVETICA, pixelSize, 6, 13};
  // FLTK names a plain Xft font with a leading blank.
  m_flFontNames.push_back(" " + family);
  font.flFont = static_cast<Fl_Font>(FL_FREE_FONT + static_cast<int>(m_flFontNames.size()) - 1);
  Fl::set_font(font.flFont, m_flFontNames.back().c_str());
  // The dialog base units: the average width of the letters and the height
  // of the font, as the platform measures its dialog font.
  if (XftFont* xft = m_fonts.Get(face, -pixelSize)) {
    const int letters = m_fonts.TextWidth(xft, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    font.baseX = std::max(1, (letters / 26 + 1) / 2);
    font.baseY = std::max(1, xft->ascent + xft->descent);
  }
  m_dialogFonts.emplace(key, font);
  return font;
}

INT_PTR FltkBackend::RunModalDialog(CDialog& dialog, UINT templateId, HWND parent) {
  const std::optional<std::span<const std::byte>> bytes = ResourceData(RT_DIALOG, static_cast<WORD>(templateId));
  if (!bytes) {
    return -1;
  }
  const std::optional<DialogTemplate> dialogTemplate = DialogTemplate::Parse(*bytes);
  if (!dialogTemplate) {
    return -1;
  }
  // A dialog without a parent is owned by the dialog the user is in.
  DialogWindow* owner = parent != nullptr ? DialogWindow::FromHandle(parent) : InnermostDialog();
  auto window = std::make_unique<DialogWindow>(*this, *dialogTemplate, owner);
  m_dialogs.push_back(window.get());
  PushModal(window.get());
  AttachWindow(dialog, window->Handle());

  struct Cleanup {
    FltkBackend& backend;
    CDialog& dialog;
    std::unique_ptr<DialogWindow>& window;
    ~Cleanup() {
      DetachWindow(dialog);
      backend.PopModal(window.get());
      backend.m_dialogs.erase(std::find(backend.m_dialogs.begin(), backend.m_dialogs.end(), window.get()));
      window.reset();
      Fl::flush();
    }
  } const cleanup{*this, dialog, window};

  Deliver(dialog, WM_INITDIALOG, 0, 0);
  if (!window->Ended()) {
    // A modal dialog is shown by its modal loop even when its template
    // isn't visible, as the platform's dialog manager does.
    window->ShowModal();
    while (!window->Ended()) {
      Fl::wait();
    }
  }
  return window->Result();
}

void FltkBackend::EndDialog(HWND window, INT_PTR result) {
  if (DialogWindow* dialog = DialogWindow::FromHandle(window); dialog != nullptr && IsDialog(dialog)) {
    dialog->End(result);
  }
}

LRESULT FltkBackend::DefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  DialogWindow* dialog = DialogWindow::FromHandle(window);
  if (dialog == nullptr || !IsDialog(dialog)) {
    return 0;
  }
  switch (message) {
    case WM_PAINT:
      dialog->PaintDialog();
      return 0;
    case WM_ICONERASEBKGND:
    case WM_ERASEBKGND:
      if (wParam != 0) {
        BackBufferDevice::FromHandle(reinterpret_cast<HDC>(wParam))->EraseBackground();
      } else {
        dialog->FillBackground(0, 0, dialog->w(), dialog->h());
      }
      return 1;
    case WM_CLOSE:
      return Send(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          // The dialog manager turns the Close command into Cancel.
          return Send(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        case SC_MINIMIZE:
          dialog->Minimize();
          return 0;
        case SC_MAXIMIZE:
          dialog->Show(SW_SHOWMAXIMIZED);
          return 0;
        case SC_RESTORE:
          dialog->show();
          return 0;
        case SC_KEYMENU:
          dialog->ShowSystemMenu(0, 0);
          return 0;
        default:
          return 0;
      }
    default:
      return 0;
  }
}

LRESULT FltkBackend::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = WindowFromHandle(window);
  return object != nullptr ? Deliver(*object, message, wParam, lParam) : 0;
}

// ---------------------------------------------------------------------------
// Window state

BOOL FltkBackend::GetClientRect(HWND window, RECT* rect) {
  DialogWindow* dialog = DialogWindow::FromHandle(window);
  if (dialog == nullptr || !IsDialog(dialog)) {
    return FALSE;
  }
  *rect = RECT{0, 0, dialog->w(), dialog->h()};
  return TRUE;
}

BOOL FltkBackend::IsIconic(HWND window) {
  DialogWindow* dialog = DialogWindow::FromHandle(window);
  return dialog != nullptr && IsDialog(dialog) && dialog->Iconic() ? TRUE : FALSE;
}

BOOL FltkBackend::ShowWindow(HWND window, int command) {
  DialogWindow* dialog = DialogWindow::FromHandle(window);
  return dialog != nullptr && IsDialog(dialog) ? dialog->Show(command) : FALSE;
}

HICON FltkBackend::SetIcon(HWND window, HICON icon, BOOL big) {
  DialogWindow* dialog = DialogWindow::FromHandle(window);
  return dialog != nullptr && IsDialog(dialog) ? dialog->SetIcon(icon, big != FALSE) : nullptr;
}

HMENU FltkBackend::GetSystemMenu(HWND window, BOOL revert) {
  DialogWindow* dialog = DialogWindow::FromHandle(window);
  if (dialog == nullptr || !IsDialog(dialog)) {
    return nullptr;
  }
  if (revert) {
    dialog->Menu().Reset();
    return nullptr;
  }
  return dialog->Menu().Handle();
}

BOOL FltkBackend::AppendMenuItem(HMENU menu, UINT flags, UINT_PTR id, const char* text) {
  for (DialogWindow* dialog : m_dialogs) {
    if (dialog->Menu().Handle() == menu) {
      dialog->Menu().Append(flags, id, text);
      return TRUE;
    }
  }
  return FALSE;
}

// ---------------------------------------------------------------------------
// Drawing

std::unique_ptr<Device> FltkBackend::ClientDevice(HWND window) {
  DialogWindow* dialog = DialogWindow::FromHandle(window);
  if (dialog == nullptr || !IsDialog(dialog)) {
    return nullptr;
  }
  return std::make_unique<BackBufferDevice>(*this, *dialog);
}

std::unique_ptr<Device> FltkBackend::BeginPaint(HWND window) { return ClientDevice(window); }

HGDIOBJ FltkBackend::CreatePen(const PenDesc& /*pen*/) { return reinterpret_cast<HGDIOBJ>(new GdiObject{}); }

HGDIOBJ FltkBackend::CreateBrush(const BrushDesc& /*brush*/) { return reinterpret_cast<HGDIOBJ>(new GdiObject{}); }

HGDIOBJ FltkBackend::CreateFont(const LOGFONT& font) {
  auto* object = new GdiObject{};
  object->font = m_fonts.Get(Codepage1252::ToUtf8(font.lfFaceName), font.lfHeight, font.lfWeight, font.lfItalic != 0);
  return reinterpret_cast<HGDIOBJ>(object);
}

void FltkBackend::DeleteObject(HGDIOBJ object) { delete reinterpret_cast<GdiObject*>(object); }

XftFont* FltkBackend::FontOf(HGDIOBJ object) {
  return object != nullptr ? reinterpret_cast<GdiObject*>(object)->font : nullptr;
}

XftColor* FltkBackend::Color(COLORREF color) {
  if (const auto found = m_colors.find(color); found != m_colors.end()) {
    return &found->second;
  }
  XRenderColor render{};
  render.red = static_cast<unsigned short>(GetRValue(color) * 0x101);
  render.green = static_cast<unsigned short>(GetGValue(color) * 0x101);
  render.blue = static_cast<unsigned short>(GetBValue(color) * 0x101);
  render.alpha = 0xFFFF;
  XftColor xft{};
  XftColorAllocValue(fl_display, fl_visual->visual, fl_colormap, &render, &xft);
  return &m_colors.emplace(color, xft).first->second;
}

int FltkBackend::ScreenDeviceCaps(int index) { return index == LOGPIXELSY || index == LOGPIXELSX ? m_logPixelsY : 0; }

int FltkBackend::SystemMetrics(int index) {
  switch (index) {
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CXSCREEN:
      return DisplayWidth(fl_display, fl_screen);
    case SM_CYSCREEN:
      return DisplayHeight(fl_display, fl_screen);
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------
// Resources and shell services

const ResFile* FltkBackend::Resources() {
  if (!m_resourcesRead) {
    m_resourcesRead = true;
    m_resources = ResFile::Parse(EmbeddedResources());
  }
  return m_resources ? &*m_resources : nullptr;
}

std::optional<std::span<const std::byte>> FltkBackend::ResourceData(WORD type, WORD id) {
  const ResFile* resources = Resources();
  if (resources == nullptr) {
    return std::nullopt;
  }
  return resources->Find(type, id);
}

HICON FltkBackend::IconFromResource(WORD id) {
  if (const auto found = m_icons.find(id); found != m_icons.end()) {
    return found->second ? found->second->Handle() : nullptr;
  }
  const ResFile* resources = Resources();
  std::unique_ptr<NativeIcon> icon = resources != nullptr ? NativeIcon::Load(*resources, id) : nullptr;
  const HICON handle = icon ? icon->Handle() : nullptr;
  m_icons.emplace(id, std::move(icon));
  return handle;
}

int FltkBackend::ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  DialogWindow* ownerWindow = DialogWindow::FromHandle(owner);
  if (ownerWindow != nullptr && !IsDialog(ownerWindow)) {
    ownerWindow = nullptr;
  }
  const DialogFont font = DialogFontFor("MS Sans Serif", 8);
  MessageBoxWindow box(*this, ownerWindow, Codepage1252::ToUtf8(text != nullptr ? text : ""),
                       Codepage1252::ToUtf8(caption != nullptr ? caption : ""), type, font.flFont, font.pixelSize,
                       font.baseX, font.baseY);
  return box.Run();
}

BOOL FltkBackend::CallHelpEngine(HWND /*window*/, const char* /*helpFile*/, UINT /*command*/, DWORD_PTR /*data*/) {
  // There is no help engine for the program's help files on Linux.
  return FALSE;
}

std::string FltkBackend::ModulePath() {
  std::array<char, PATH_MAX> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) {
    return "Polykurv";
  }
  return std::string(path.data(), static_cast<std::size_t>(length));
}

}  // namespace fw
