#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "AfxTypes.h"
#include "Device.h"
#include "DialogManager.h"
#include "SpokenDescription.h"
#include "WindowMenu.h"

namespace fw {

// One window of a backend that draws its own dialogs, a dialog or a message
// box: what every such window shares.  It holds the window's dialog
// manager, whose answers the native window carries out (DialogSink), and
// sends the manager's messages to the window as the platform's dialog
// manager would.
class DrawnWindow : public DialogSink {
 public:
  // `owner`: the window it belongs to, or null.
  DrawnWindow(DialogLayout layout, DialogManager::Kind kind, DrawnWindow* owner)
      : m_manager(std::move(layout), kind, *this), m_owner(owner) {}
  ~DrawnWindow() override = default;
  DrawnWindow(const DrawnWindow&) = delete;
  DrawnWindow& operator=(const DrawnWindow&) = delete;

  [[nodiscard]] virtual HWND Handle() const = 0;
  [[nodiscard]] DrawnWindow* Owner() const { return m_owner; }
  [[nodiscard]] DialogManager& Manager() { return m_manager; }
  [[nodiscard]] const DialogManager& Manager() const { return m_manager; }
  void End(INT_PTR result) { m_manager.End(result); }
  [[nodiscard]] bool Ended() const { return m_manager.Ended(); }
  [[nodiscard]] INT_PTR Result() const { return m_manager.Result(); }

  // What the program says its client area shows, for a screen reader
  // (Backend::DescribeClientArea), or nothing before it first says so.
  struct ClientAreaText {
    std::string name;  // code page 1252
    std::string description;
    bool takesFocus = false;
  };
  [[nodiscard]] const std::optional<ClientAreaText>& ClientArea() const { return m_clientArea; }

  // The text of control `id` (code page 1252) in the dialog manager's
  // layout, which the accessible tree reads; a backend shows it on its
  // widget as well (ShowControlText).  Whether there is such a control.
  bool SetControlText(int id, std::string text);

  // The native window's side of the backend's calls that name it, which
  // DrawnBackend hands to the window.  By default a window has none of
  // them (a message box on a platform that draws those itself).
  // The client area in logical pixels.
  [[nodiscard]] virtual std::optional<RECT> ClientRect() const { return std::nullopt; }
  [[nodiscard]] virtual bool Iconic() const { return false; }
  // A ShowWindow command; whether the window was visible before.
  virtual BOOL ShowWindow(int /*command*/) { return FALSE; }
  // Returns the icon of that size before.
  virtual HICON SetIcon(HICON /*icon*/, bool /*big*/) { return nullptr; }
  // A device context on the client area, or null.
  virtual std::unique_ptr<Device> ClientDevice() { return nullptr; }
  // The program's words for its client area (code page 1252); by default
  // kept for the accessible tree (ClientArea), as a screen reader that
  // speaks the focused object's description is to hear them
  // (SpokenDescription).  `announcement`: the change to be read out once,
  // or empty.
  virtual void DescribeClientArea(ClientAreaText text, const std::string& announcement) {
    // The accessible tree gives the client area the focus while it takes it.
    const bool tookFocus = text.takesFocus && !(m_clientArea && m_clientArea->takesFocus);
    text.description = m_spoken.Next(text.description, announcement, text.takesFocus, tookFocus);
    m_clientArea = std::move(text);
  }

  // The window's menu, or null: a message box has none.
  virtual WindowMenu* Menu() { return nullptr; }
  // The platform's processing of a message that neither the program nor
  // the dialog manager took.
  virtual LRESULT NativeDefaultProc(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }

  // The native part of SetControlText: control `index` of the layout has a
  // new text.
  virtual void ShowControlText(int /*index*/) {}

  // DialogSink: to the window object's message map and then the default
  // processing, or for a message box to the default processing alone.
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) override;
  // DialogSink: a key goes to the window object first (PreTranslateMessage).
  bool OfferKey(const WindowKeyMessage& key, const KeyStroke& stroke) override;

 private:
  DialogManager m_manager;
  DrawnWindow* m_owner;
  std::optional<ClientAreaText> m_clientArea;
  SpokenDescription m_spoken;
};

}  // namespace fw
