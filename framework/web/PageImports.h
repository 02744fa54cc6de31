#pragma once

// The page's side of the backend: functions of the page's script
// (js/library.js, which hands them to js/page.js, js/canvas.js and
// js/input.js).  Texts are UTF-8; positions and sizes are the program's
// logical pixels (CSS pixels, 96 per inch).  Page windows are numbered by the
// backend; 0 is no window.

#include <cstdint>

namespace fw {
struct PageEvent;
}

extern "C" {

// The modal loop's wait: fills `event` with the next input event, yielding to
// the browser (through Asyncify) until there is one.
void pk_wait_event(fw::PageEvent* event);

// Measures the font `cssFont`: the width of the 52 letters A-Z a-z and the
// cell height (ascent + descent), in pixels.
void pk_measure_font(const char* cssFont, int* alphabetWidth, int* cellHeight);

// A window with a title bar.  The main window (no owner) fills the viewport
// and names the page; any other is a modal overlay of width x height client
// pixels, centred over the page.  It stays hidden until shown; its icon is
// shown in the window-menu button.
// Sets a custom property of the page's style sheet (DialogStyle).
void pk_style(const char* name, const char* value);
// The accessible name of every title bar's close button.
void pk_close_button_name(const char* name);

void pk_window_create(int window, int owner, const char* caption, int width, int height);
void pk_window_show(int window);
void pk_window_icon(int window, int icon);
void pk_window_destroy(int window);
void pk_client_size(int window, int* width, int* height);

// Controls, by their index in the dialog's layout.  `mnemonic` is the
// index in `label` of the underlined letter, or -1.
void pk_button_add(int window, int index, int x, int y, int width, int height, const char* label, int mnemonic,
                   int isDefault, int visible);
void pk_static_add(int window, int index, int x, int y, int width, int height, const char* label, int mnemonic,
                   int visible);
void pk_static_icon_add(int window, int index, int x, int y, int size, int icon, int visible);
void pk_focus(int window, int index);
// A push button's or static text's new label.
void pk_control_text(int window, int index, const char* label, int mnemonic);

// A message box: the text, the icon type (MB_ICON...) and one OK button,
// control index 0.
void pk_message_box(int window, int owner, const char* caption, const char* text, int iconType);

// Runs one device's drawing commands on the window's client canvas
// (CanvasCommands.h), so that it appears in one frame.
void pk_canvas_run(int window, const std::int32_t* words, int count, const char* strings);

// An icon image of size x size pixels, 0xAARRGGBB from the top row.
void pk_icon_define(int icon, int size, const std::uint32_t* argb);

// The client canvas for a screen reader: an image with this name and
// description; a non-empty `announcement` is read once, politely, through the
// page's live region.
void pk_client_describe(int window, const char* name, const char* description, const char* announcement);

// Puts the client pixels (x, y, width, height) of the window's canvas, at
// the canvas's own resolution, as a PNG image and `text` on the clipboard;
// an empty rectangle copies the text alone.  Returns 0 once the picture and
// the text are on their way, 1 when only the text is (the browser takes no
// images), 2 when nothing could be copied.  Should the browser refuse the
// picture later, the page copies the text alone and announces that itself.
int pk_clipboard_copy(int window, int x, int y, int width, int height, const char* text);

// Opens the window menu at (x, y) in the window's client coordinates.  Each
// entry is a line "id<TAB>flags<TAB>text"; the chosen one comes back as a
// Command event.
void pk_menu_open(int window, int x, int y, const char* entries);

// The address of the program's script, without query, as far as fits in
// `size` bytes with the terminating zero.
void pk_module_path(char* buffer, int size);

// The program has ended: the page says so and offers to start it again.
void pk_page_ended(const char* appName);
}
