/*
 * A widget that takes no input and draws either wrapping label text or an icon, depending on which
 * constructor built it.
 */
#include "StaticControl.h"

#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>

#include "NativeIcon.h"
#include "SystemIcons.h"

namespace fw {

StaticControl::StaticControl(int x, int y, int w, int h, const char* utf8Text, bool noPrefix) : Fl_Widget(x, y, w, h) {
  copy_label(utf8Text);
  if (!noPrefix) {
    // SHORTCUT_LABEL makes FLTK read '&' in the label as the marker of the underlined mnemonic
    // letter.
    set_flag(SHORTCUT_LABEL);
  }
  box(FL_NO_BOX);
}

StaticControl::StaticControl(int x, int y, int size, NativeIcon* icon, std::uint16_t systemIcon)
    : Fl_Widget(x, y, size, size), m_isIcon(true), m_icon(icon), m_systemIcon(systemIcon) {
  box(FL_NO_BOX);
}

void StaticControl::draw() {
  if (m_isIcon) {
    if (m_icon != nullptr) {
      // The image is requested at the widget's width, and nothing is drawn if none is returned.
      if (Fl_RGB_Image* image = m_icon->Big(w())) {
        image->draw(x(), y());
      }
    } else if (m_systemIcon != 0) {
      DrawSystemIcon(m_systemIcon, x(), y(), w());
    }
    return;
  }
  // Clipping keeps wrapped text that runs past the control from drawing outside it.
  fl_push_clip(x(), y(), w(), h());
  draw_label(x(), y(), w(), h(), static_cast<Fl_Align>(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP));
  fl_pop_clip();
}

}  // namespace fw
