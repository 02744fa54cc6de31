#include "StaticControl.h"

#include <FL/fl_draw.H>

#include "NativeIcon.h"

namespace fw {

StaticControl::StaticControl(int x, int y, int w, int h, const char* utf8Text, bool noPrefix) : Fl_Widget(x, y, w, h) {
  copy_label(utf8Text);
  if (!noPrefix) {
    set_flag(SHORTCUT_LABEL);
  }
  box(FL_NO_BOX);
}

StaticControl::StaticControl(int x, int y, int w, int h, NativeIcon* icon) : Fl_Widget(x, y, w, h), m_icon(icon) {
  box(FL_NO_BOX);
}

void StaticControl::draw() {
  if (m_icon != nullptr) {
    if (m_icon->Big() != nullptr) {
      m_icon->Big()->draw(x(), y());
    }
    return;
  }
  fl_push_clip(x(), y(), w(), h());
  draw_label(x(), y(), w(), h(), static_cast<Fl_Align>(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP));
  fl_pop_clip();
}

}  // namespace fw
