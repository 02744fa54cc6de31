// The imports of the program's web backend (PageImports.h): each reads its
// arguments from the module's memory and hands them to the page's script
// (page.js, canvas.js, menu.js, input.js, clipboard.js).
mergeInto(LibraryManager.library, {
  pk_wait_event: function (event) {
    return Asyncify.handleSleep(function (wakeUp) {
      PolykurvInput.next(function (e) {
        for (var i = 0; i < 7; i++) HEAP32[(event >> 2) + i] = e[i] || 0;
        wakeUp(0);
      });
    });
  },

  pk_measure_font: function (font, alphabetWidth, cellHeight) {
    var canvas = PolykurvCanvas.measuring || (PolykurvCanvas.measuring = document.createElement('canvas'));
    var context = canvas.getContext('2d');
    var css = UTF8ToString(font);
    context.font = css;
    var m = PolykurvCanvas.fontMetrics(context, css);
    HEAP32[alphabetWidth >> 2] = Math.round(context.measureText('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz').width);
    HEAP32[cellHeight >> 2] = m.ascent + m.descent;
  },

  pk_style: function (name, value) {
    document.documentElement.style.setProperty(UTF8ToString(name), UTF8ToString(value));
  },

  pk_close_button_name: function (name) { PolykurvPage.closeButtonName = UTF8ToString(name); },

  pk_window_create: function (window, owner, caption, width, height) {
    PolykurvPage.create(window, owner, UTF8ToString(caption), width, height, owner === 0 ? 'main' : 'dialog');
  },
  pk_window_show: function (window) { PolykurvPage.show(window); },
  pk_window_icon: function (window, icon) { PolykurvPage.setIcon(window, icon); },
  pk_window_destroy: function (window) { PolykurvPage.destroy(window); },
  pk_client_size: function (window, width, height) {
    var size = PolykurvPage.clientSize(window);
    HEAP32[width >> 2] = size[0];
    HEAP32[height >> 2] = size[1];
  },

  pk_button_add: function (window, index, x, y, width, height, label, mnemonic, isDefault, visible) {
    PolykurvPage.addButton(window, index, x, y, width, height, UTF8ToString(label), mnemonic, isDefault, visible);
  },
  pk_static_add: function (window, index, x, y, width, height, label, mnemonic, visible) {
    PolykurvPage.addStatic(window, index, x, y, width, height, UTF8ToString(label), mnemonic, visible);
  },
  pk_static_icon_add: function (window, index, x, y, size, icon, visible) {
    PolykurvPage.addStaticIcon(window, index, x, y, size, icon, visible);
  },
  pk_focus: function (window, index) { PolykurvPage.focus(window, index); },
  pk_control_text: function (window, index, label, mnemonic) {
    PolykurvPage.setControlText(window, index, UTF8ToString(label), mnemonic);
  },

  pk_message_box: function (window, owner, caption, text, iconType) {
    PolykurvPage.messageBox(window, owner, UTF8ToString(caption), UTF8ToString(text), iconType);
  },

  pk_canvas_run: function (window, words, count, strings) {
    var win = PolykurvPage.windows[window];
    if (win) PolykurvCanvas.run(win, HEAP32.subarray(words >> 2, (words >> 2) + count), strings);
  },

  pk_icon_define: function (icon, size, argb) {
    PolykurvPage.defineIcon(icon, size, HEAPU32.subarray(argb >> 2, (argb >> 2) + size * size));
  },

  pk_client_describe: function (window, name, description, announcement) {
    PolykurvPage.describe(window, UTF8ToString(name), UTF8ToString(description), UTF8ToString(announcement));
  },

  pk_clipboard_copy: function (window, x, y, width, height, text) {
    return PolykurvClipboard.copy(window, x, y, width, height, UTF8ToString(text));
  },

  pk_menu_open: function (window, x, y, entries) { PolykurvMenu.show(window, x, y, UTF8ToString(entries)); },

  pk_module_path: function (buffer, size) {
    stringToUTF8(PolykurvPage.scriptAddress.replace(/[?#].*$/, ''), buffer, size);
  },

  pk_page_ended: function (name) { PolykurvPage.ended(UTF8ToString(name), false); },
});
