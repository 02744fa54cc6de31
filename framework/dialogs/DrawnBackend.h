#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "AccessibleTree.h"
#include "Backend.h"
#include "DialogLayout.h"
#include "DrawnWindow.h"
#include "ResFile.h"
#include "WindowStack.h"

namespace fw {

// What the backends that draw their own dialogs share: a modal dialog made
// from its template through the portable layout and run by the dialog
// manager, message boxes, the modal windows and the one among them that
// takes input, the dialog manager's part of the default processing, the
// window menus' bookkeeping, the system's icon sizes and the program's
// embedded resources.  A backend writes only its native part: how it
// measures a dialog font, makes and shows its windows, runs their modal
// loop and measures the screen.
class DrawnBackend : public Backend {
 public:
  // `programResources`: the program's compiled resources as it embeds them
  // (EmbeddedResources), or none.
  explicit DrawnBackend(std::span<const std::byte> programResources);

  INT_PTR RunModalDialog(CDialog& dialog, UINT templateId, HWND parent) override;
  void EndDialog(HWND window, INT_PTR result) override;
  LRESULT DefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  // To the window object if there is one, else to the default processing.
  LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  HMENU GetSystemMenu(HWND window, BOOL revert) override;
  BOOL AppendMenuItem(HMENU menu, UINT flags, UINT_PTR id, const char* text) override;
  BOOL SetControlText(HWND dialog, int id, const char* text) override;
  int SystemMetrics(int index) override;
  std::optional<std::span<const std::byte>> ResourceData(WORD type, WORD id) override;
  int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) override;
  // The calls that name a window, each to that window (DrawnWindow).
  BOOL GetClientRect(HWND window, RECT* rect) override;
  BOOL IsIconic(HWND window) override;
  BOOL ShowWindow(HWND window, int command) override;
  HICON SetIcon(HWND window, HICON icon, BOOL big) override;
  std::unique_ptr<Device> ClientDevice(HWND window) override;
  void DescribeClientArea(HWND window, const char* name, const char* description, const char* announcement,
                          bool takesFocus) override;

  // The program and its windows as a screen reader sees them now.
  [[nodiscard]] AccessibleNode Accessible();

 protected:
  [[nodiscard]] const WindowStack& Windows() const { return m_windows; }
  [[nodiscard]] DrawnWindow* WindowOf(HWND handle) const { return m_windows.Find(handle); }
  // The program's resources, or null where they cannot be read.
  [[nodiscard]] const ResFile* Resources() const { return m_resources ? &*m_resources : nullptr; }

  // The layout of dialog template `templateId`, or nothing where it cannot
  // be read: by default from the program's resources, in the dialog font
  // as UnitsOf measures it.
  virtual std::optional<DialogLayout> LayoutOf(UINT templateId);
  // The dialog base units of a font: by default those of the system's
  // dialog font at 96 dpi.
  virtual DialogBaseUnits UnitsOf(const DialogFont& /*font*/) { return DialogBaseUnits{}; }

  // The native part.  A dialog's window, hidden, for dialog template
  // `templateId` as laid out.
  virtual std::unique_ptr<DrawnWindow> MakeDialog(UINT templateId, DialogLayout layout, DrawnWindow* owner) = 0;
  // A message box's window; texts in code page 1252.
  virtual std::unique_ptr<DrawnWindow> MakeMessageBox(DrawnWindow* owner, const std::string& text,
                                                      const std::string& caption, UINT type) = 0;
  // Shows the window and runs its modal loop until it has ended.
  virtual void RunModal(DrawnWindow& window) = 0;
  // The window has left the modal windows and is about to go.
  virtual void Closed(DrawnWindow& /*window*/) {}
  // A window has ended.  Where that happened outside the handling of an
  // event (a timer's callback, say), a modal loop that waits for the next
  // event must be woken to see it.
  virtual void WakeModalLoop() {}
  // The screen's size in logical pixels.
  [[nodiscard]] virtual PixelRect Screen() = 0;

 private:
  class ModalRun;

  std::optional<ResFile> m_resources;
  WindowStack m_windows;
};

}  // namespace fw
