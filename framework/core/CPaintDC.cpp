/*
 * Gets the paint device from the backend for the window and attaches it to this device context.
 */
#include "CPaintDC.h"

#include "ActiveBackend.h"
#include "CResourceException.h"
#include "CWnd.h"

CPaintDC::CPaintDC(CWnd* window) {
  std::unique_ptr<fw::Device> device = fw::GetBackend().BeginPaint(window != nullptr ? window->m_hWnd : nullptr);
  // No device means painting cannot begin; the throw leaves the object unconstructed.
  if (!device) {
    AfxThrowResourceException();
  }
  Attach(std::move(device));
}
