/*
 * Implements the accessible object of a plot's client area as a COM object that wraps the system's
 * standard object for the same window. The name, description, role, state and focus of the client
 * area itself come from the program's texts and from AccessibleFocus. Everything else, and every
 * question about a child, goes to the standard object. After Disconnect the standard object is
 * released and the IAccessible calls that need it return RPC_E_DISCONNECTED. The object itself
 * lives until the last outside reference is released.
 */
#include "PlotAccessible.h"

#include <utility>

namespace fw {

namespace {

// mingw-w64's oleacc import library has a symbol IID_IAccessible that is a
// call thunk, not the interface id; where it is linked before the uuid
// library, &IID_IAccessible is the thunk's code.  __uuidof gives the id as
// data of the program's own.
const IID& AccessibleId() { return __uuidof(IAccessible); }

// The variant holds a plain VT_I4 and owns nothing, so it needs no clearing.
VARIANT Long(LONG value) {
  VARIANT variant;
  ::VariantInit(&variant);
  variant.vt = VT_I4;
  variant.lVal = value;
  return variant;
}

}  // namespace

ComRef<PlotAccessible> PlotAccessible::Create(HWND window) {
  ComRef<IAccessible> standard;
  // The standard object is the system's default client-area object; it answers whatever the plot
  // does not answer itself.
  if (FAILED(::CreateStdAccessibleObject(window, OBJID_CLIENT, AccessibleId(), standard.OutVoid())) || !standard) {
    return {};
  }
  // Adopt takes over the new object's first reference, so the returned ComRef is its only owner
  // until the object is handed out.
  return ComRef<PlotAccessible>::Adopt(new PlotAccessible(window, std::move(standard)));
}

PlotAccessible::PlotAccessible(HWND window, ComRef<IAccessible> standard)
    : m_window(window), m_standard(std::move(standard)) {}

void PlotAccessible::SetTexts(std::u16string name, std::u16string description) {
  m_name = std::move(name);
  m_description = std::move(description);
}

void PlotAccessible::Disconnect() {
  // The standard object is released and the focus state is reset; the object stays alive for
  // whoever still holds references.
  m_standard.Reset();
  m_window = nullptr;
  m_focus = AccessibleFocus();
}

HWND PlotAccessible::KeyboardFocus() const {
  // When the calling thread has no focus, the window stands in, so AccessibleFocus is always asked
  // about some window.
  const HWND focus = ::GetFocus();
  return focus != nullptr ? focus : m_window;
}

LRESULT PlotAccessible::Lresult(WPARAM wParam) {
  // The interface id comes from AccessibleId, for the reason given at its definition.
  return ::LresultFromObject(AccessibleId(), wParam, static_cast<IAccessible*>(this));
}

HRESULT PlotAccessible::Connected() const { return m_standard ? S_OK : RPC_E_DISCONNECTED; }

// Only a VT_I4 child is valid; any other kind sets E_INVALIDARG and is not self. For example,
// VT_I4 with CHILDID_SELF is the plot itself, while VT_I4 3 is a child for the standard object.
bool PlotAccessible::IsSelf(const VARIANT& child, HRESULT& status) {
  if (child.vt != VT_I4) {
    status = E_INVALIDARG;
    return false;
  }
  status = S_OK;
  return child.lVal == CHILDID_SELF;
}

HRESULT PlotAccessible::Text(const std::u16string& text, BSTR* out) {
  if (out == nullptr) {
    return E_POINTER;
  }
  static_assert(sizeof(OLECHAR) == sizeof(char16_t));
  *out = ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
  // The BSTR belongs to the caller, who frees it; an empty text still gives a valid empty BSTR.
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// --- IUnknown ---------------------------------------------------------------

HRESULT PlotAccessible::QueryInterface(REFIID id, void** object) {
  if (object == nullptr) {
    return E_POINTER;
  }
  // IUnknown and IDispatch get the same IAccessible pointer, so every query for IUnknown returns
  // the same address.
  if (id == IID_IUnknown || id == IID_IDispatch || id == AccessibleId()) {
    *object = static_cast<IAccessible*>(this);
  } else if (id == IID_IOleWindow) {
    *object = static_cast<IOleWindow*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG PlotAccessible::AddRef() { return ++m_references; }

ULONG PlotAccessible::Release() {
  const ULONG left = --m_references;
  // At zero references the object deletes itself, so nothing may touch it after the last Release.
  if (left == 0) {
    delete this;
  }
  return left;
}

// --- IDispatch --------------------------------------------------------------

HRESULT PlotAccessible::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) {
    return E_POINTER;
  }
  *count = 0;
  return S_OK;
}

HRESULT PlotAccessible::GetTypeInfo(UINT /*index*/, LCID /*locale*/, ITypeInfo** info) {
  if (info != nullptr) {
    *info = nullptr;
  }
  return E_NOTIMPL;
}

HRESULT PlotAccessible::GetIDsOfNames(REFIID /*id*/, LPOLESTR* /*names*/, UINT /*count*/, LCID /*locale*/,
                                      DISPID* /*ids*/) {
  return E_NOTIMPL;
}

HRESULT PlotAccessible::Invoke(DISPID /*member*/, REFIID /*id*/, LCID /*locale*/, WORD /*flags*/,
                               DISPPARAMS* /*params*/, VARIANT* /*result*/, EXCEPINFO* /*exception*/,
                               UINT* /*argumentError*/) {
  return E_NOTIMPL;
}

// --- IAccessible: the plot's own --------------------------------------------

HRESULT PlotAccessible::get_accName(VARIANT child, BSTR* name) {
  HRESULT status = Connected();
  // IsSelf runs only when connected. A child that is not VT_I4 returns its E_INVALIDARG, and any
  // other child goes to the standard object.
  if (SUCCEEDED(status) && IsSelf(child, status)) {
    return Text(m_name, name);
  }
  return FAILED(status) ? status : m_standard->get_accName(child, name);
}

HRESULT PlotAccessible::get_accDescription(VARIANT child, BSTR* description) {
  HRESULT status = Connected();
  if (SUCCEEDED(status) && IsSelf(child, status)) {
    return Text(m_description, description);
  }
  return FAILED(status) ? status : m_standard->get_accDescription(child, description);
}

HRESULT PlotAccessible::get_accRole(VARIANT child, VARIANT* role) {
  HRESULT status = Connected();
  // The routing is the same as in get_accName; only the client area itself is reported as a
  // graphic.
  if (FAILED(status) || !IsSelf(child, status)) {
    return FAILED(status) ? status : m_standard->get_accRole(child, role);
  }
  if (role == nullptr) {
    return E_POINTER;
  }
  *role = Long(ROLE_SYSTEM_GRAPHIC);
  return S_OK;
}

HRESULT PlotAccessible::get_accState(VARIANT child, VARIANT* state) {
  HRESULT status = Connected();
  if (FAILED(status) || !IsSelf(child, status)) {
    return FAILED(status) ? status : m_standard->get_accState(child, state);
  }
  if (state == nullptr) {
    return E_POINTER;
  }
  // The system's state of the client area (whether it is shown, say), but
  // the plot alone says whether it has the focus.
  VARIANT standard;
  ::VariantInit(&standard);
  // Example: the standard state has STATE_SYSTEM_FOCUSED set but the plot lacks the focus. That
  // bit is cleared and FOCUSABLE is added, so the result says focusable but not focused. If the
  // standard call fails, the known state is 0.
  const LONG known = SUCCEEDED(m_standard->get_accState(child, &standard)) && standard.vt == VT_I4 ? standard.lVal : 0;
  ::VariantClear(&standard);
  *state = Long((known & ~STATE_SYSTEM_FOCUSED) | STATE_SYSTEM_FOCUSABLE |
                (m_focus.Has(KeyboardFocus()) ? STATE_SYSTEM_FOCUSED : 0));
  return S_OK;
}

HRESULT PlotAccessible::get_accFocus(VARIANT* child) {
  HRESULT status = Connected();
  if (FAILED(status)) {
    return status;
  }
  // When the plot does not hold the focus, the standard object reports where the focus is.
  if (!m_focus.Has(KeyboardFocus())) {
    return m_standard->get_accFocus(child);
  }
  if (child == nullptr) {
    return E_POINTER;
  }
  *child = Long(CHILDID_SELF);
  return S_OK;
}

// --- IAccessible: the standard object's ------------------------------------

HRESULT PlotAccessible::get_accParent(IDispatch** parent) {
  // From here on, each call belongs to the standard object and passes through only while
  // connected.
  const HRESULT status = Connected();
  return FAILED(status) ? status : m_standard->get_accParent(parent);
}

HRESULT PlotAccessible::get_accChildCount(LONG* count) {
  const HRESULT status = Connected();
  return FAILED(status) ? status : m_standard->get_accChildCount(count);
}

HRESULT PlotAccessible::get_accChild(VARIANT child, IDispatch** object) {
  const HRESULT status = Connected();
  return FAILED(status) ? status : m_standard->get_accChild(child, object);
}

HRESULT PlotAccessible::get_accValue(VARIANT child, BSTR* value) {
  const HRESULT status = Connected();
  return FAILED(status) ? status : m_standard->get_accValue(child, value);
}

HRESULT PlotAccessible::get_accHelp(VARIANT child, BSTR* help) {
  const HRESULT status = Connected();
  return FAILED(status) ? status : m_standard->get_accHelp(child, help);
}

HRESULT PlotAccessible::get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) {
  const HRESULT status = Connected();
  return FAILED(status) ? status : m_standard->get_accHelpTopic(helpFile, child, topic);
}

HRESULT PlotAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  const HRESULT status = Connected();
  return FAILED(status) ? status : m_standard->get_accKeyboardShortcut(child, shortcut);
}

HRESULT PlotAccessible::get_accSelection(VARIANT* children) {
  const HRESULT status = Connected();
  return FAILED(status) ? status : m_standard->get_accSelection(children);
}

HRESULT PlotAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  const HRESULT status = Connected();
  return FAILED(status) ? status : m_standard->get_accDefaultAction(child, action);
}

HRESULT PlotAccessible::accSelect(LONG flags, VARIANT child) {
  const HRESULT status = Connected();
  return FAILED(status) ? status : m_standard->accSelect(flags, child);
}

HRESULT PlotAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) {
  const HRESULT status = Connected();
  return FAILED(status) ? status : m_standard->accLocation(left, top, width, height, child);
}

HRESULT PlotAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
  const HRESULT status = Connected();
  return FAILED(status) ? status : m_standard->accNavigate(direction, start, end);
}

HRESULT PlotAccessible::accHitTest(LONG left, LONG top, VARIANT* child) {
  const HRESULT status = Connected();
  return FAILED(status) ? status : m_standard->accHitTest(left, top, child);
}

HRESULT PlotAccessible::accDoDefaultAction(VARIANT child) {
  const HRESULT status = Connected();
  return FAILED(status) ? status : m_standard->accDoDefaultAction(child);
}

// Setting a name or a value from outside is obsolete, and the plot's are the
// program's.
HRESULT PlotAccessible::put_accName(VARIANT /*child*/, BSTR /*name*/) { return E_NOTIMPL; }
HRESULT PlotAccessible::put_accValue(VARIANT /*child*/, BSTR /*value*/) { return E_NOTIMPL; }

// --- IOleWindow ---------------------------------------------------------------

HRESULT PlotAccessible::GetWindow(HWND* window) {
  if (window == nullptr) {
    return E_POINTER;
  }
  *window = m_window;
  // After Disconnect this writes null and reports the object as disconnected.
  return m_window != nullptr ? S_OK : RPC_E_DISCONNECTED;
}

HRESULT PlotAccessible::ContextSensitiveHelp(BOOL /*enter*/) { return E_NOTIMPL; }

}  // namespace fw
