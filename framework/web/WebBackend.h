#pragma once

#include <map>
#include <memory>
#include <string>

#include "DrawnBackend.h"
#include "Page.h"

namespace fw {

// The backend in the browser: dialogs and message boxes as page windows,
// drawing on 2D canvases, input from the page's events, modal loops that
// yield to the browser through Asyncify.  The flow of dialogs and message
// boxes is DrawnBackend's.  The page's contract with its tests is in this
// folder's README.md.
class WebBackend : public DrawnBackend {
 public:
  WebBackend();
  ~WebBackend() override = default;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  // Backend
  HICON IconFromResource(WORD id) override;
  std::string ModulePath() override;
  ClipboardCopy CopyToClipboard(HWND window, const RECT& picture, const char* text) override;

 protected:
  // DrawnBackend
  DialogBaseUnits UnitsOf(const DialogFont& font) override { return m_page.UnitsOf(font); }
  std::unique_ptr<DrawnWindow> MakeDialog(UINT templateId, DialogLayout layout, DrawnWindow* owner) override;
  std::unique_ptr<DrawnWindow> MakeMessageBox(DrawnWindow* owner, const std::string& text, const std::string& caption,
                                              UINT type) override;
  void RunModal(DrawnWindow& window) override;
  PixelRect Screen() override;

 private:
  Page m_page;
  std::map<WORD, bool> m_icons;  // resource id -> whether its images are on the page
};

}  // namespace fw
