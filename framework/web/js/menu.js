// The window menu: a popup of menu items over a window, opened by the
// program (the title bar's button, Alt+Space, Shift+F10, the Menu key, a
// middle click).  While it is open it takes the keyboard; the chosen entry
// goes to the program as a Command event.
'use strict';

var PolykurvMenu = {
  open: null,  // { window, element, items }

  isOpen: function () { return PolykurvMenu.open !== null; },

  show: function (id, x, y, entries) {
    PolykurvMenu.close();
    var win = PolykurvPage.windows[id];
    if (!win) return;
    var menu = PolykurvPage.element('div', 'menu', document.body);
    menu.setAttribute('role', 'menu');
    menu.setAttribute('aria-label', 'Systemmen\u00fc');
    var items = [];
    entries.split('\n').forEach(function (line) {
      if (!line) return;
      var fields = line.split('\t');
      var command = parseInt(fields[0], 10);
      var flags = parseInt(fields[1], 10);
      if (flags & 0x800) {  // MF_SEPARATOR
        PolykurvPage.element('div', 'separator', menu).setAttribute('role', 'separator');
        return;
      }
      var item = PolykurvPage.element('div', 'menuitem', menu);
      item.setAttribute('role', 'menuitem');
      item.tabIndex = -1;
      var text = fields.slice(2).join('\t');
      var marker = text.search(/&[^&]/);
      var label = text.replace(/&(.)/g, '$1');
      var mnemonicIndex = marker < 0 ? -1 : text.slice(0, marker).replace(/&(.)/g, '$1').length;
      PolykurvPage.setLabel(item, label, mnemonicIndex);
      var disabled = (flags & 0x1) !== 0;  // MF_GRAYED
      if (disabled) item.setAttribute('aria-disabled', 'true');
      var entry = {
        element: item, command: command, disabled: disabled,
        mnemonic: mnemonicIndex >= 0 ? label.charAt(mnemonicIndex).toLowerCase() : '',
      };
      item.addEventListener('click', function () { PolykurvMenu.choose(entry); });
      item.addEventListener('pointerenter', function () { item.focus({ preventScroll: true }); });
      items.push(entry);
    });
    // Placed at the client point, kept inside the viewport.
    var origin = win.client.getBoundingClientRect();
    var left = Math.max(0, Math.min(origin.left + x, window.innerWidth - menu.offsetWidth));
    var top = Math.max(0, Math.min(origin.top + y, window.innerHeight - menu.offsetHeight));
    menu.style.left = left + 'px';
    menu.style.top = top + 'px';
    PolykurvMenu.open = { window: id, element: menu, items: items };
    if (items.length) items[0].element.focus({ preventScroll: true });
  },

  close: function () {
    var open = PolykurvMenu.open;
    if (!open) return;
    PolykurvMenu.open = null;
    open.element.remove();
    var win = PolykurvPage.windows[open.window];
    if (win) PolykurvPage.focus(win.id, win.focused);
  },

  closeFor: function (id) {
    if (PolykurvMenu.open && (id === 0 || PolykurvMenu.open.window === id)) PolykurvMenu.close();
  },

  choose: function (entry) {
    if (entry.disabled || !PolykurvMenu.open) return;
    var id = PolykurvMenu.open.window;
    PolykurvMenu.close();
    PolykurvInput.post(PolykurvEvent.Command, id, entry.command, 0, 0, 0);
  },

  // A key while the menu is open.
  key: function (e) {
    var open = PolykurvMenu.open;
    var enabled = open.items.filter(function (entry) { return !entry.disabled; });
    var current = open.items.findIndex(function (entry) { return entry.element === document.activeElement; });
    var move = function (step) {
      if (!open.items.length) return;
      var i = current;
      for (var n = 0; n < open.items.length; n++) {
        i = (i + step + open.items.length) % open.items.length;
        if (!open.items[i].disabled) break;
      }
      open.items[i].element.focus({ preventScroll: true });
    };
    if (e.key === 'ArrowDown') move(1);
    else if (e.key === 'ArrowUp') move(current < 0 ? 0 : -1);
    else if (e.key === 'Home') { current = -1; move(1); }
    else if (e.key === 'End') { current = 0; move(-1); }
    else if (e.key === 'Escape' || (e.key === ' ' && e.altKey) || e.key === 'Alt' || e.key === 'Tab') PolykurvMenu.close();
    else if (e.key === 'Enter' || e.key === ' ') { if (current >= 0) PolykurvMenu.choose(open.items[current]); }
    else if (e.key.length === 1) {
      var letter = e.key.toLowerCase();
      var match = enabled.filter(function (entry) { return entry.mnemonic === letter; });
      if (match.length) PolykurvMenu.choose(match[0]);
    }
    if (!(e.ctrlKey || e.metaKey)) e.preventDefault();
  },
};

// A press outside the menu closes it and goes no further: neither the press
// nor the click that follows reaches what lies under it.
if (typeof document !== 'undefined') {
  var polykurvSwallow = false;
  document.addEventListener('pointerdown', function (e) {
    if (PolykurvMenu.open && !PolykurvMenu.open.element.contains(e.target)) {
      PolykurvMenu.close();
      polykurvSwallow = true;
      e.preventDefault();
      e.stopPropagation();
    } else {
      polykurvSwallow = false;
    }
  }, true);
  ['mousedown', 'mouseup', 'click', 'dblclick', 'pointerup'].forEach(function (type) {
    document.addEventListener(type, function (e) {
      if (polykurvSwallow) {
        e.preventDefault();
        e.stopPropagation();
        if (type === 'click') polykurvSwallow = false;
      }
    }, true);
  });
}
