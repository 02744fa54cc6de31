#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DrawnBackend.h"
#include "RecordingDevice.h"

namespace fw {

// A backend without a window system, for tests.  Windows exist only as
// records, without controls unless the test asks for the templates' layouts
// (LayOutDialogs); drawing goes into recording devices; message
// boxes and help calls are recorded and answered at once.  The flow of
// dialogs and message boxes is DrawnBackend's, as on the backends that draw
// their own: a modal dialog runs the next queued script, which plays the
// user, and then returns.  A closed dialog or message box leaves its owner
// to be painted, as a real one uncovers it: the window gets WM_PAINT once
// the message that raised the box has been handled, as from a message loop
// whose queue ran empty.
class HeadlessBackend : public DrawnBackend {
 public:
  // A window's record: what the program made of it.
  class Window : public DrawnWindow {
   public:
    Window(HeadlessBackend& backend, HWND handle, DialogLayout layout, DialogManager::Kind kind, DrawnWindow* owner);

    [[nodiscard]] HWND Handle() const override { return m_handle; }
    [[nodiscard]] bool IsMessageBox() const { return m_messageBox; }
    WindowMenu* Menu() override { return m_messageBox ? nullptr : &systemMenu; }
    // DialogSink: there is no focus to show and no window menu to open, and
    // messages go as the window system delivers them.
    void SetFocus(int /*index*/) override {}
    void OpenWindowMenu(const POINT* /*at*/) override {}
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The window's state is its record; a device context records what is
    // drawn in clientDrawing.
    [[nodiscard]] std::optional<RECT> ClientRect() const override { return RECT{0, 0, clientWidth, clientHeight}; }
    [[nodiscard]] bool Iconic() const override { return iconic; }
    BOOL ShowWindow(int command) override;
    HICON SetIcon(HICON icon, bool big) override;
    std::unique_ptr<Device> ClientDevice() override;

    UINT templateId = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    bool iconic = false;
    int lastShowCommand = -1;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    // Only what the program appends: there are no entries of a platform.
    WindowMenu systemMenu{{}};
    // Shown by its modal run, so that closing it uncovers its owner.
    bool shown = false;
    // Waiting for WM_PAINT.
    bool invalid = false;

   private:
    HeadlessBackend& m_backend;
    HWND m_handle;
    bool m_messageBox;
  };

  struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
  };

  struct ClipboardCall {
    HWND window;
    RECT picture;
    std::string text;
  };

  struct HelpCall {
    HWND window;
    std::string file;
    UINT command;
    DWORD_PTR data;
  };

  struct DefaultCall {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };

  using ModalScript = std::function<void(HWND dialog)>;
  using ResourceLookup = std::function<std::optional<std::span<const std::byte>>(WORD type, WORD id)>;

  HeadlessBackend();
  ~HeadlessBackend() override;

  // Scripts run in order, one per modal dialog, right after WM_INITDIALOG.
  // A dialog whose script does not end it is cancelled.
  void QueueModalScript(ModalScript script) { m_scripts.push_back(std::move(script)); }

  // Delivers a message as the window system would, then paints what it
  // left invalid.  A window that keeps invalidating itself as it paints
  // would never let a real queue run empty; here it gets kMaxPaints paints
  // per message, so that a test sees such a chain rather than hangs.
  static constexpr int kMaxPaints = 100;
  LRESULT Post(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT Click(HWND window, UINT controlId);
  // A key pressed while `window` takes the keyboard's input: offered to the
  // window object first, then the dialog manager's rules (the window has no
  // controls), then painting as after Post.
  void Key(HWND window, const KeyStroke& stroke);

  [[nodiscard]] Window* Find(HWND window) const { return static_cast<Window*>(WindowOf(window)); }
  void SetClientSize(int width, int height);
  void SetIconic(HWND window, bool iconic);
  void SetResources(ResourceLookup lookup) { m_resources = std::move(lookup); }
  void SetLogPixelsY(int dpi) { m_logPixelsY = dpi; }
  // Whether windows get their controls, laid out from their templates (as
  // the Linux backend does, in the system's dialog font at 96 dpi) and, for
  // message boxes, by MessageBoxLayout with a text of
  // kMessageCharWidth x kMessageLineHeight pixels a character; the focus
  // then starts on the first tab stop.  Scripts still play the user.
  static constexpr int kMessageCharWidth = 6;
  static constexpr int kMessageLineHeight = 13;
  void LayOutDialogs(bool layOut) { m_layOutDialogs = layOut; }
  // Fault injection: while set, no client-area device context can be had.
  void FailClientDevices(bool fail) { m_failClientDevices = fail; }

  std::vector<RecordedCall> clientDrawing;
  std::vector<RecordedCall> paintDrawing;
  std::vector<MessageBoxCall> messageBoxes;
  std::vector<HelpCall> helpCalls;
  std::vector<ClipboardCall> clipboardCalls;
  // What the clipboard takes, as a window system may answer.
  ClipboardCopy clipboardAnswer = ClipboardCopy::PictureAndText;
  std::vector<DefaultCall> defaultCalls;
  int clientDevicesOpened = 0;
  int clientDevicesReleased = 0;
  int liveObjects = 0;

  // Backend
  LRESULT DefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  std::unique_ptr<Device> BeginPaint(HWND window) override;
  HGDIOBJ CreatePen(const PenDesc& pen) override;
  HGDIOBJ CreateBrush(const BrushDesc& brush) override;
  HGDIOBJ CreateFont(const LOGFONT& font) override;
  void DeleteObject(HGDIOBJ object) override;
  int ScreenDeviceCaps(int index) override;
  std::optional<std::span<const std::byte>> ResourceData(WORD type, WORD id) override;
  HICON IconFromResource(WORD id) override;
  BOOL CallHelpEngine(HWND window, const char* helpFile, UINT command, DWORD_PTR data) override;
  ClipboardCopy CopyToClipboard(HWND window, const RECT& picture, const char* text) override;
  std::string ModulePath() override { return m_modulePath; }
  // Where the program pretends to be installed.
  void SetModulePath(std::string path) { m_modulePath = std::move(path); }

 protected:
  // DrawnBackend
  std::optional<DialogLayout> LayoutOf(UINT templateId) override;
  std::unique_ptr<DrawnWindow> MakeDialog(UINT templateId, DialogLayout layout, DrawnWindow* owner) override;
  std::unique_ptr<DrawnWindow> MakeMessageBox(DrawnWindow* owner, const std::string& text, const std::string& caption,
                                              UINT type) override;
  void RunModal(DrawnWindow& window) override;
  void Closed(DrawnWindow& window) override;
  PixelRect Screen() override { return PixelRect{0, 0, m_clientWidth, m_clientHeight}; }

 private:
  HWND NewHandle() { return reinterpret_cast<HWND>(m_nextHandle++); }
  HGDIOBJ NewObject();
  void PaintInvalidWindows();

  std::deque<ModalScript> m_scripts;
  ResourceLookup m_resources;
  std::uintptr_t m_nextHandle = 0x1000;
  int m_clientWidth = 1024;
  int m_clientHeight = 700;
  int m_logPixelsY = 96;
  bool m_failClientDevices = false;
  bool m_layOutDialogs = false;
  int m_dispatching = 0;
  std::string m_modulePath = "/opt/program/program";
};

}  // namespace fw
