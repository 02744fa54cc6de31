#pragma once

#include <oleacc.h>

#include <string>

#include "AccessibleFocus.h"
#include "AfxTypes.h"
#include "ComRef.h"
#include "SpokenDescription.h"

namespace fw {

// The accessible object of a dialog's client area that shows a plot: a
// graphic with the plot's name and description, which screen readers read
// through Active Accessibility.
//
// It stands in for the system's standard object of the client area
// (CreateStdAccessibleObject, OBJID_CLIENT) and passes on to it whatever is
// not the plot's own: the controls as the client area's children, places,
// hit tests, navigation and the parent.  Its state says whether the plot has
// the accessible focus.
//
// The window's end disconnects it: a screen reader may hold it longer, and
// then hears that it is gone.
//
// A COM object goes by its own Release, never by a delete through one of its
// interfaces, which therefore have no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class PlotAccessible final : public IAccessible, public IOleWindow {
 public:
  // Null if the system gives the window no standard object.
  static ComRef<PlotAccessible> Create(HWND window);

  void SetTexts(std::u16string name, std::u16string description);
  // Whether the plot has the accessible focus, which it takes while the
  // dialog's keys edit it.
  [[nodiscard]] AccessibleFocus& Focus() { return m_focus; }
  // What of each description it gives a screen reader to speak.
  [[nodiscard]] SpokenDescription& Spoken() { return m_spoken; }
  // Where the keys go now: the dialog's focused control, or the dialog.
  [[nodiscard]] HWND KeyboardFocus() const;
  void Disconnect();
  // The answer to WM_GETOBJECT that hands this object to the caller.
  LRESULT Lresult(WPARAM wParam);

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IDispatch: the object answers through its interface only, as the
  // standard objects do for most clients.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

  // IOleWindow: the window, for WindowFromAccessibleObject.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enter) override;

 private:
  PlotAccessible(HWND window, ComRef<IAccessible> standard);
  ~PlotAccessible() = default;

  // Whether `child` names the client area itself rather than a control;
  // E_INVALIDARG in `status` if it names nothing.
  static bool IsSelf(const VARIANT& child, HRESULT& status);
  static HRESULT Text(const std::u16string& text, BSTR* out);
  // The standard object, or the failure of a call on a disconnected object.
  [[nodiscard]] HRESULT Connected() const;

  ULONG m_references = 1;
  HWND m_window;
  ComRef<IAccessible> m_standard;
  std::u16string m_name;
  std::u16string m_description;
  AccessibleFocus m_focus;
  SpokenDescription m_spoken;
};
#pragma GCC diagnostic pop

}  // namespace fw
