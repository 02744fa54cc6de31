#include "SystemMenu.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>

#include <string>
#include <vector>

#include "Codepage1252.h"

namespace fw {

SystemMenu::SystemMenu(bool minimizable) : WindowMenu(DesktopItems(minimizable)) {}

std::optional<UINT_PTR> SystemMenu::Popup(int x, int y, int font, int size) const {
  // FLTK marks a separator on the entry before it, and shows the shortcut
  // text of an entry from its shortcut key.
  // Reserved in full, so that the entries' pointers into it stay valid.
  std::vector<std::string> labels;
  labels.reserve(Items().size());
  std::vector<Fl_Menu_Item> entries;
  for (const Item& item : Items()) {
    if ((item.flags & MF_SEPARATOR) != 0) {
      if (!entries.empty()) {
        entries.back().flags |= FL_MENU_DIVIDER;
      }
      continue;
    }
    labels.push_back(Codepage1252::ToUtf8(item.text));
    Fl_Menu_Item entry{};
    entry.text = labels.back().c_str();
    entry.shortcut_ = item.shortcut == kCloseShortcut ? FL_ALT + FL_F + 4 : 0;
    entry.user_data_ = reinterpret_cast<void*>(item.id);
    entry.flags = (item.flags & MF_GRAYED) != 0 ? FL_MENU_INACTIVE : 0;
    entry.labelfont_ = static_cast<Fl_Font>(font);
    entry.labelsize_ = static_cast<Fl_Fontsize>(size);
    entries.push_back(entry);
  }
  if (entries.empty()) {
    return std::nullopt;
  }
  entries.back().flags &= ~FL_MENU_DIVIDER;
  entries.push_back(Fl_Menu_Item{});
  // FLTK underlines the letter after '&' where this is set, as widgets
  // with shortcut labels set it for their own drawing.
  const char underline = fl_draw_shortcut;
  fl_draw_shortcut = 1;
  // FLTK takes the position relative to the window of the last event and
  // adds that window's place on the screen back.
  const Fl_Menu_Item* picked =
      entries.front().popup(x - (Fl::event_x_root() - Fl::event_x()), y - (Fl::event_y_root() - Fl::event_y()));
  fl_draw_shortcut = underline;
  if (picked == nullptr) {
    return std::nullopt;
  }
  return reinterpret_cast<UINT_PTR>(picked->user_data_);
}

}  // namespace fw
