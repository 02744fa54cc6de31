/*
 * Builds FLTK widgets for a dialog layout, one per control and in the same order, so one index
 * names both a layout control and its widget. Push buttons become DialogButtons that report their
 * index through the click handler. Icons and all other kinds become StaticControls. Later calls
 * move the focus mark, refresh a control's text, list visible widget areas for restoring the
 * background, and draw widgets while collecting the device rectangle they covered.
 */
#include "DialogControls.h"

#include <FL/Fl_Widget.H>

#include <algorithm>
#include <string>

#include "Codepage1252.h"
#include "DialogButton.h"
#include "MessageBoxLayout.h"
#include "StaticControl.h"

namespace fw {

DialogControls::DialogControls(const DialogLayout& layout, const DisplayScale& scale, Style style,
                               const IconLookup& icons, ClickHandler click)
    : m_layout(layout) {
  for (const DialogControl& control : layout.controls) {
    const PixelRect r = scale.ToDevice(control.rect);
    Native native;
    if (control.kind == ControlKind::PushButton) {
      const std::string utf8 = Codepage1252::ToUtf8(control.ShownText());
      // The index is taken before push_back, so it equals this widget's position, and the lambda
      // captures it.
      const int index = static_cast<int>(m_natives.size());
      native.button = new DialogButton(r.x, r.y, r.width, r.height, utf8.c_str(), control.isDefault, scale.Length(1),
                                       [click, index] { click(index); });
      native.widget = native.button;
    } else if (control.kind == ControlKind::StaticIcon) {
      const std::uint16_t id = control.iconId.value_or(0);
      const bool system = MessageBoxLayout::IsSystemIcon(id);
      // A system icon id is passed on with a null icon; other non-zero ids are looked up, and id 0
      // gives neither.
      NativeIcon* icon = !system && id != 0 ? icons(id) : nullptr;
      native.widget = new StaticControl(r.x, r.y, r.width, icon, system ? id : 0);
    } else {
      const std::string utf8 = Codepage1252::ToUtf8(control.ShownText());
      native.widget =
          new StaticControl(r.x, r.y, r.width, r.height, utf8.c_str(), (control.style & style::kSsNoPrefix) != 0);
    }
    native.widget->labelfont(static_cast<Fl_Font>(style.font));
    native.widget->labelsize(style.size);
    if (!control.visible) {
      native.widget->hide();
    }
    m_natives.push_back(native);
  }
}

void DialogControls::SetFocus(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_natives.size() ||
      !m_layout.controls[static_cast<std::size_t>(index)].Focusable()) {
    return;
  }
  m_focused = index;
  for (std::size_t i = 0; i < m_natives.size(); ++i) {
    if (m_natives[i].button != nullptr) {
      // Every button is set, which also clears the mark of the button that had focus before.
      m_natives[i].button->SetFocused(static_cast<int>(i) == index);
    }
  }
}

void DialogControls::ShowText(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_natives.size()) {
    return;
  }
  const DialogControl& control = m_layout.controls[static_cast<std::size_t>(index)];
  if (control.kind == ControlKind::StaticIcon) {
    return;
  }
  Fl_Widget* widget = m_natives[static_cast<std::size_t>(index)].widget;
  widget->copy_label(Codepage1252::ToUtf8(control.ShownText()).c_str());
  widget->redraw();
}

std::vector<PixelRect> DialogControls::VisibleAreas() const {
  std::vector<PixelRect> areas;
  for (const Native& native : m_natives) {
    const Fl_Widget* widget = native.widget;
    if (widget->visible()) {
      areas.push_back(PixelRect{widget->x(), widget->y(), widget->w(), widget->h()});
    }
  }
  return areas;
}

PixelRect DialogControls::Draw(bool changedOnly) {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  for (const Native& native : m_natives) {
    Fl_Widget* widget = native.widget;
    if (!widget->visible() || (changedOnly && widget->damage() == 0)) {
      continue;
    }
    widget->draw();
    widget->clear_damage();
    // left >= right means nothing has been collected yet; widgets spanning x 10..60 and 80..120
    // give a union from 10 to 120, 110 wide.
    if (left >= right) {
      left = widget->x();
      top = widget->y();
      right = widget->x() + widget->w();
      bottom = widget->y() + widget->h();
    } else {
      left = std::min(left, widget->x());
      top = std::min(top, widget->y());
      right = std::max(right, widget->x() + widget->w());
      bottom = std::max(bottom, widget->y() + widget->h());
    }
  }
  // If no widget was drawn, the default-constructed PixelRect is returned.
  return left < right ? PixelRect{left, top, right - left, bottom - top} : PixelRect{};
}

}  // namespace fw
