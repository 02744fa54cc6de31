/*
 * Gets the client area's device from the backend. A null window asks for a null handle, and a
 * missing device throws.
 */
#include "CClientDC.h"

#include "ActiveBackend.h"
#include "CResourceException.h"
#include "CWnd.h"

CClientDC::CClientDC(CWnd* window) {
  std::unique_ptr<fw::Device> device = fw::GetBackend().ClientDevice(window != nullptr ? window->m_hWnd : nullptr);
  if (!device) {
    AfxThrowResourceException();
  }
  Attach(std::move(device));
}
