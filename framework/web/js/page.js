// The page's windows: the main window, which fills the viewport, and modal
// overlays (dialogs and message boxes) centred over it.  Each window has a
// title bar and a client area of logical pixels (CSS pixels) holding a canvas
// and the controls as real elements.  The program builds them through the
// imports of library.js; input goes back through PolykurvInput (input.js).
'use strict';

var PolykurvPage = {
  windows: {},
  icons: {},
  closeButtonName: '',  // the window menu's Close, from the program
  scriptAddress: (typeof document !== 'undefined' && document.currentScript) ? document.currentScript.src : '',

  element: function (tag, className, parent) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (parent) parent.appendChild(e);
    return e;
  },

  // A label with its mnemonic letter underlined; the accessible name is the
  // plain label.
  setLabel: function (target, label, mnemonic) {
    target.textContent = '';
    if (mnemonic < 0 || mnemonic >= label.length) {
      target.textContent = label;
      return;
    }
    target.appendChild(document.createTextNode(label.slice(0, mnemonic)));
    PolykurvPage.element('u', null, target).textContent = label.charAt(mnemonic);
    target.appendChild(document.createTextNode(label.slice(mnemonic + 1)));
  },

  titleBar: function (win, caption, main) {
    var bar = PolykurvPage.element('div', 'titlebar', win.frame);
    if (main) {
      var menuButton = PolykurvPage.element('button', 'sysmenu', bar);
      menuButton.id = 'sysmenu';
      menuButton.type = 'button';
      menuButton.setAttribute('aria-label', 'Systemmen\u00fc');
      menuButton.setAttribute('aria-haspopup', 'menu');
      win.iconCanvas = PolykurvPage.element('canvas', null, menuButton);
      win.iconCanvas.width = 16;
      win.iconCanvas.height = 16;
      menuButton.addEventListener('mousedown', function (e) { e.preventDefault(); });
      menuButton.addEventListener('click', function () {
        PolykurvInput.post(PolykurvEvent.MenuRequest, win.id, 0, 0, 0, 0);
      });
    }
    PolykurvPage.element('span', 'caption', bar).textContent = caption;
    var close = PolykurvPage.element('button', 'close', bar);
    close.type = 'button';
    close.setAttribute('aria-label', PolykurvPage.closeButtonName);
    close.textContent = '\u2715';
    close.addEventListener('mousedown', function (e) { e.preventDefault(); });
    close.addEventListener('click', function () { PolykurvInput.post(PolykurvEvent.Close, win.id, 0, 0, 0, 0); });
  },

  // A window, hidden until shown.  The main window has no owner.
  create: function (id, owner, caption, width, height, role) {
    var main = owner === 0 && role === 'main';
    var win = { id: id, main: main, controls: [], focused: -1, width: width, height: height };
    var desktop = document.getElementById('desktop');
    if (main) {
      win.frame = PolykurvPage.element('div', 'window main', desktop);
      win.frame.setAttribute('role', 'main');
      document.title = caption;
    } else {
      // The backdrop keeps the pointer from the windows below.
      win.backdrop = PolykurvPage.element('div', 'backdrop', desktop);
      win.backdrop.addEventListener('contextmenu', function (e) { e.preventDefault(); });
      win.frame = PolykurvPage.element('div', 'window overlay', win.backdrop);
      win.frame.setAttribute('role', role);
      win.frame.setAttribute('aria-modal', 'true');
    }
    win.frame.setAttribute('aria-label', caption);
    win.frame.style.visibility = 'hidden';
    PolykurvPage.titleBar(win, caption, main);
    win.client = PolykurvPage.element('div', 'client', win.frame);
    if (!main && width > 0) {
      win.client.style.width = width + 'px';
      win.client.style.height = height + 'px';
    }
    win.canvas = PolykurvPage.element('canvas', null, win.client);
    if (main) win.canvas.id = 'client';
    PolykurvPage.windows[id] = win;
    PolykurvCanvas.fit(win);
    PolykurvInput.attach(win);
    return win;
  },

  show: function (id) {
    var win = PolykurvPage.windows[id];
    if (!win) return;
    win.frame.style.visibility = '';
    PolykurvCanvas.fit(win);
    if (win.main && document.body.dataset.polykurv === 'loading') {
      // The first frame is painted before the next animation frame runs.
      requestAnimationFrame(function () { document.body.dataset.polykurv = 'running'; });
    }
  },

  destroy: function (id) {
    var win = PolykurvPage.windows[id];
    if (!win) return;
    PolykurvMenu.closeFor(id);
    (win.backdrop || win.frame).remove();
    delete PolykurvPage.windows[id];
    // The focus goes back to the window below.
    var below = PolykurvPage.topmost();
    if (below) PolykurvPage.focus(below.id, below.focused);
  },

  topmost: function () {
    var top = null;
    for (var key in PolykurvPage.windows) {
      var win = PolykurvPage.windows[key];
      if (!top || win.id > top.id) top = win;
    }
    return top;
  },

  clientSize: function (id) {
    var win = PolykurvPage.windows[id];
    if (!win) return [window.innerWidth, window.innerHeight];
    if (!win.main && win.width > 0) return [win.width, win.height];
    return [win.client.clientWidth, win.client.clientHeight];
  },

  place: function (element, x, y, width, height) {
    element.style.left = x + 'px';
    element.style.top = y + 'px';
    element.style.width = width + 'px';
    element.style.height = height + 'px';
  },

  addButton: function (id, index, x, y, width, height, label, mnemonic, isDefault, visible) {
    var win = PolykurvPage.windows[id];
    var button = PolykurvPage.element('button', 'pushbutton' + (isDefault ? ' default' : ''), win.client);
    button.type = 'button';
    button.tabIndex = -1;
    PolykurvPage.place(button, x, y, width, height);
    PolykurvPage.setLabel(PolykurvPage.element('span', null, button), label, mnemonic);
    if (!visible) button.hidden = true;
    // The dialog manager decides what a press and a click with each mouse
    // button do; a touch's and a screen reader's click count as the left
    // button's.  The browser would give the button its focus on any press:
    // only the primary one may, the others leave the focus to the dialog
    // manager, where it is.
    button.addEventListener('mousedown', function (e) {
      if (e.button !== 0) e.preventDefault();
      PolykurvInput.post(PolykurvEvent.ButtonDown, id, index, e.button, 0, 0);
    });
    button.addEventListener('click', function () { PolykurvInput.post(PolykurvEvent.Click, id, index, 0, 0, 0); });
    button.addEventListener('auxclick', function (e) {
      PolykurvInput.post(PolykurvEvent.Click, id, index, e.button, 0, 0);
    });
    button.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    win.controls[index] = button;
  },

  addStatic: function (id, index, x, y, width, height, label, mnemonic, visible) {
    var win = PolykurvPage.windows[id];
    var text = PolykurvPage.element('div', 'static', win.client);
    PolykurvPage.place(text, x, y, width, height);
    PolykurvPage.setLabel(text, label, mnemonic);
    if (!visible) text.hidden = true;
    win.controls[index] = text;
  },

  // A push button keeps its label in a span of its own.
  setControlText: function (id, index, label, mnemonic) {
    var control = PolykurvPage.windows[id] && PolykurvPage.windows[id].controls[index];
    if (!control) return;
    PolykurvPage.setLabel(control.tagName === 'BUTTON' ? control.firstChild : control, label, mnemonic);
  },

  addStaticIcon: function (id, index, x, y, size, icon, visible) {
    var win = PolykurvPage.windows[id];
    var canvas = PolykurvPage.element('canvas', 'static', win.client);
    PolykurvPage.place(canvas, x, y, size, size);
    canvas.width = size;
    canvas.height = size;
    canvas.setAttribute('aria-hidden', 'true');
    PolykurvPage.drawIcon(canvas, icon, size);
    if (!visible) canvas.hidden = true;
    win.controls[index] = canvas;
  },

  // A message box: icon, text and an OK button (control 0), laid out by the
  // page around the text.
  messageBox: function (id, owner, caption, text, iconType) {
    var win = PolykurvPage.create(id, owner, caption, 0, 0, 'alertdialog');
    win.client.classList.add('messagebox');
    var body = PolykurvPage.element('div', 'message', win.client);
    if (iconType) {
      var icon = PolykurvPage.element('span', 'messageicon icon' + iconType.toString(16), body);
      icon.setAttribute('aria-hidden', 'true');
      icon.textContent = iconType === 0x30 ? '!' : iconType === 0x10 ? '\u2715' : iconType === 0x20 ? '?' : 'i';
    }
    PolykurvPage.element('p', 'messagetext', body).textContent = text;
    var row = PolykurvPage.element('div', 'buttonrow', win.client);
    var ok = PolykurvPage.element('button', 'pushbutton default', row);
    ok.type = 'button';
    ok.tabIndex = -1;
    ok.textContent = 'OK';
    ok.addEventListener('click', function () { PolykurvInput.post(PolykurvEvent.Click, id, 0, 0, 0, 0); });
    win.controls[0] = ok;
    PolykurvPage.show(id);
  },

  focus: function (id, index) {
    var win = PolykurvPage.windows[id];
    if (!win) return;
    win.controls.forEach(function (control) { control.classList.remove('focused'); });
    win.focused = index;
    var control = win.controls[index];
    if (control) {
      control.classList.add('focused');
      control.focus({ preventScroll: true });
    }
  },

  defineIcon: function (icon, size, argb) {
    var image = new ImageData(size, size);
    for (var i = 0; i < size * size; i++) {
      var p = argb[i];
      image.data[i * 4] = (p >>> 16) & 255;
      image.data[i * 4 + 1] = (p >>> 8) & 255;
      image.data[i * 4 + 2] = p & 255;
      image.data[i * 4 + 3] = (p >>> 24) & 255;
    }
    var canvas = document.createElement('canvas');
    canvas.width = size;
    canvas.height = size;
    canvas.getContext('2d').putImageData(image, 0, 0);
    (PolykurvPage.icons[icon] = PolykurvPage.icons[icon] || {})[size] = canvas;
  },

  // The image of icon `icon` to show at `pixels` device pixels: the largest
  // that is no larger, which scales up without losing a line, or else the
  // smallest.
  iconImage: function (icon, pixels) {
    var images = PolykurvPage.icons[icon];
    if (!images) return null;
    var sizes = Object.keys(images).map(Number);
    var fitting = sizes.filter(function (size) { return size <= pixels; });
    return images[fitting.length ? Math.max.apply(null, fitting) : Math.min.apply(null, sizes)];
  },

  // Draws icon `icon` into a canvas of `size` logical pixels at the device's
  // resolution; fitIcons draws it again when the ratio changes.
  drawIcon: function (canvas, icon, size) {
    var pixels = Math.max(1, Math.round(size * (window.devicePixelRatio || 1)));
    var image = PolykurvPage.iconImage(icon, pixels);
    if (!image) return;
    canvas.polykurvIcon = { icon: icon, size: size };
    canvas.style.width = size + 'px';
    canvas.style.height = size + 'px';
    canvas.width = pixels;
    canvas.height = pixels;
    var context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(image, 0, 0, pixels, pixels);
  },

  fitIcons: function (win) {
    var ratio = window.devicePixelRatio || 1;
    win.frame.querySelectorAll('canvas').forEach(function (canvas) {
      var shown = canvas.polykurvIcon;
      if (shown && canvas.width !== Math.max(1, Math.round(shown.size * ratio))) {
        PolykurvPage.drawIcon(canvas, shown.icon, shown.size);
      }
    });
  },

  setIcon: function (id, icon) {
    var win = PolykurvPage.windows[id];
    if (win && win.iconCanvas) PolykurvPage.drawIcon(win.iconCanvas, icon, 16);
    if (win && win.main && PolykurvPage.icons[icon]) {
      // Every size, named, so that the browser takes the one its tab needs.
      document.querySelectorAll('link[rel=icon]').forEach(function (link) { link.remove(); });
      for (var size in PolykurvPage.icons[icon]) {
        var link = PolykurvPage.element('link', null, document.head);
        link.rel = 'icon';
        link.setAttribute('sizes', size + 'x' + size);
        link.href = PolykurvPage.icons[icon][size].toDataURL();
      }
    }
  },

  // The client canvas in words: an image with a name and a description (an
  // element of its own, hidden, as the description can be long).  A change
  // is announced through the page's polite live region, as a new element
  // each time, so that a screen reader reads it once even where the same
  // sentence comes twice.
  describe: function (id, name, description, announcement) {
    var win = PolykurvPage.windows[id];
    if (!win) return;
    if (!win.description) {
      win.description = PolykurvPage.element('p', null, win.client);
      win.description.id = 'description' + id;
      win.description.hidden = true;
      win.canvas.setAttribute('role', 'img');
      win.canvas.setAttribute('aria-describedby', win.description.id);
    }
    win.canvas.setAttribute('aria-label', name);
    win.description.textContent = description;
    var region = document.getElementById('announcements');
    if (announcement && region) {
      var line = document.createElement('p');
      line.textContent = announcement;
      region.replaceChildren(line);
    }
  },

  // The end of the program: a page cannot close itself, so it says that the
  // program has ended and offers to start it again.
  ended: function (name, failure) {
    PolykurvMenu.closeFor(0);
    document.getElementById('desktop').textContent = '';
    PolykurvPage.windows = {};
    var panel = PolykurvPage.element('div', 'ended', document.getElementById('desktop'));
    panel.setAttribute('role', failure ? 'alert' : 'status');
    PolykurvPage.element('p', null, panel).textContent = failure
      ? (name || 'Das Programm') + ' wurde wegen eines Fehlers beendet.'
      : (name || 'Das Programm') + ' wurde beendet.';
    var restart = PolykurvPage.element('button', 'restart', panel);
    restart.type = 'button';
    restart.textContent = (name ? name + ' ' : '') + 'neu starten';
    restart.addEventListener('click', function () { location.reload(); });
    restart.focus();
    document.title = name ? name + ' (beendet)' : document.title;
    PolykurvInput.running = false;
    document.body.dataset.polykurv = failure ? 'failed' : 'ended';
  },
};
