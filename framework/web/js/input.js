// The page's input: real DOM events become the program's events (PageEvent.h)
// in one queue, which the program's modal loop takes one at a time.  Mouse
// moves are merged while they wait, so a slow redraw never builds a
// backlog.  Touch and pen map to the mouse's gestures: a tap is a click, two
// taps a double click, a drag drags, a long press is a right click.
'use strict';

var PolykurvInput = {
  queue: [],
  waiter: null,
  running: false,

  LONG_PRESS_MS: 600,
  TOUCH_SLOP: 8,

  post: function (type, window, a, b, c, d, e) {
    var q = PolykurvInput.queue;
    var last = q[q.length - 1];
    var move = function (event) {
      return event[0] === PolykurvEvent.Mouse && event[2] === PolykurvPointer.Move;
    };
    var event = [type, window, a, b, c, d, e];
    if (move(event) && last && move(last) && last[1] === window) {
      q[q.length - 1] = event;
    } else {
      q.push(event);
    }
    PolykurvInput.deliver();
  },

  deliver: function () {
    if (PolykurvInput.waiter && PolykurvInput.queue.length) {
      var waiter = PolykurvInput.waiter;
      PolykurvInput.waiter = null;
      waiter(PolykurvInput.queue.shift());
    }
  },

  // Calls `take` with the next event, at once if one is waiting.
  next: function (take) {
    PolykurvInput.running = true;
    PolykurvInput.waiter = take;
    PolykurvInput.deliver();
  },

  // ---- Keyboard ----------------------------------------------------------

  // DialogKey numbers of DialogKeyboard.h.
  keys: {
    Tab: 2, Enter: 3, Escape: 4, ' ': 5, Spacebar: 5, ArrowLeft: 6, ArrowRight: 7, ArrowUp: 8, ArrowDown: 9,
    F1: 10, F4: 11, F10: 12, ContextMenu: 13, Apps: 13, Insert: 14, Delete: 15,
  },

  // The key press as [DialogKey, character, modifiers], or null for a key the
  // browser keeps (its shortcuts with Ctrl, the other function keys).  Ctrl
  // with an arrow key is the program's: it moves the selected node; so are
  // Ctrl+C (copy), Ctrl+Z (undo), Ctrl+Y and Ctrl+Shift+Z (redo).
  stroke: function (e) {
    var modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
    var ctrlArrow = e.ctrlKey && /^Arrow/.test(e.key);
    var ctrlEdit = e.ctrlKey && (e.shiftKey ? /^z$/i.test(e.key) : /^[czy]$/i.test(e.key));
    if (e.metaKey || (e.ctrlKey && !e.altKey && !ctrlArrow && !ctrlEdit)) return null;
    var key = PolykurvInput.keys[e.key];
    if (key) return [key, 0, modifiers];
    if (e.key && e.key.length === 1) {
      var character = e.key.charCodeAt(0);
      // With Alt some layouts type another character: the key's letter counts.
      var letter = /^Key([A-Z])$/.exec(e.code || '');
      if (e.altKey && letter && !/[a-zA-Z]/.test(e.key)) character = letter[1].toLowerCase().charCodeAt(0);
      return [1, character <= 0xff ? character : 0, modifiers];
    }
    return null;
  },

  keyDown: function (e) {
    if (PolykurvMenu.isOpen()) {
      PolykurvMenu.key(e);
      return;
    }
    if (!PolykurvInput.running || e.isComposing) return;
    var stroke = PolykurvInput.stroke(e);
    if (!stroke) return;
    e.preventDefault();
    e.stopPropagation();
    PolykurvInput.post(PolykurvEvent.Key, 0, stroke[0], stroke[1], stroke[2], 0);
  },

  // ---- Pointer -------------------------------------------------------------

  flags: function (e) {
    var b = e.buttons;
    return (b & 1 ? 1 : 0) | (b & 2 ? 2 : 0) | (b & 4 ? 0x10 : 0) | (e.shiftKey ? 4 : 0) | (e.ctrlKey ? 8 : 0);
  },

  point: function (win, e, rect) {
    var r = rect || win.canvas.getBoundingClientRect();
    var clamp = function (v) { return Math.max(-32768, Math.min(32767, Math.floor(v))); };
    return [clamp(e.clientX - r.left), clamp(e.clientY - r.top)];
  },

  // The three mouse buttons; the others (back, forward) mean nothing here.
  isMouseButton: function (button) { return button === 0 || button === 1 || button === 2; },

  mouse: function (win, action, button, p, flags) {
    PolykurvInput.post(PolykurvEvent.Mouse, win.id, action, p[0], p[1], flags, button);
  },

  // A left press or a tap, timed now; whether it makes a double click is
  // the program's rule (ClickCounter), which also takes `clicks`, the
  // browser's own count of the press (event.detail): that keeps its time on
  // the system's clock, so a busy page cannot split a double click.
  leftPress: function (win, type, p, flags, clicks) {
    PolykurvInput.post(type, win.id, p[0], p[1], flags, Math.floor(performance.now()), clicks);
  },

  pointerDown: function (win, e) {
    var p = PolykurvInput.point(win, e);
    win.canvas.setPointerCapture(e.pointerId);
    if (e.pointerType === 'mouse' || (e.pointerType === 'pen' && e.button > 0)) {
      // The left press waits for its mousedown, which follows at once and
      // carries the click count.
      if (e.button === 0) win.mousePress = { p: p, flags: PolykurvInput.flags(e) };
      else if (PolykurvInput.isMouseButton(e.button)) {
        PolykurvInput.mouse(win, PolykurvPointer.Press, e.button, p, PolykurvInput.flags(e));
      }
      return;
    }
    if (!e.isPrimary) return;
    // Touch and pen: the gesture is known only once the contact moves, lifts
    // or stays long enough.
    var gesture = { id: e.pointerId, start: p, path: [], state: 'pending' };
    gesture.timer = setTimeout(function () {
      if (win.gesture !== gesture || gesture.state !== 'pending') return;
      gesture.state = 'done';
      PolykurvInput.mouse(win, PolykurvPointer.Press, 2, gesture.start, 2);
      PolykurvInput.mouse(win, PolykurvPointer.Release, 2, gesture.start, 0);
    }, PolykurvInput.LONG_PRESS_MS);
    win.gesture = gesture;
  },

  // The positions a move event stands for, in order: the browser merges the
  // moves of one frame into one event, and a drag that jumped from the
  // first to the last would leave the node it holds behind.
  positions: function (win, e) {
    var merged = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
    if (merged.length < 2) return [PolykurvInput.point(win, e)];
    var rect = win.canvas.getBoundingClientRect();
    return merged.map(function (m) { return PolykurvInput.point(win, m, rect); });
  },

  pointerMove: function (win, e) {
    var gesture = win.gesture;
    if (gesture && gesture.id === e.pointerId) {
      var path = PolykurvInput.positions(win, e);
      if (gesture.state === 'pending') {
        Array.prototype.push.apply(gesture.path, path);
        if (!path.some(function (q) {
          return Math.abs(q[0] - gesture.start[0]) > PolykurvInput.TOUCH_SLOP ||
            Math.abs(q[1] - gesture.start[1]) > PolykurvInput.TOUCH_SLOP;
        })) return;
        // A drag: the press, then every step so far, so that a node close to
        // the finger is picked up and follows from the start.
        clearTimeout(gesture.timer);
        gesture.state = 'drag';
        PolykurvInput.mouse(win, PolykurvPointer.Press, 0, gesture.start, 1);
        path = gesture.path;
      } else if (gesture.state !== 'drag') {
        return;
      }
      path.forEach(function (q) { PolykurvInput.mouse(win, PolykurvPointer.Move, 0, q, 1); });
      return;
    }
    var p = PolykurvInput.point(win, e);
    if (e.pointerType === 'touch') return;
    // A button pressed or released while another is held comes as a move.
    if (e.button > 0 && PolykurvInput.isMouseButton(e.button)) {
      var down = (e.buttons & (e.button === 1 ? 4 : 2)) !== 0;
      PolykurvInput.mouse(win, down ? PolykurvPointer.Press : PolykurvPointer.Release, e.button, p,
        PolykurvInput.flags(e));
      return;
    }
    var flags = PolykurvInput.flags(e);
    // Moves with a button held pass every position; without one only where
    // the pointer is now matters.
    var moves = flags & 0x13 ? PolykurvInput.positions(win, e) : [p];
    moves.forEach(function (q) { PolykurvInput.mouse(win, PolykurvPointer.Move, 0, q, flags); });
  },

  pointerUp: function (win, e, cancelled) {
    var p = PolykurvInput.point(win, e);
    var gesture = win.gesture;
    if (gesture && gesture.id === e.pointerId) {
      clearTimeout(gesture.timer);
      win.gesture = null;
      if (gesture.state === 'pending' && !cancelled) {
        PolykurvInput.leftPress(win, PolykurvEvent.Tap, gesture.start, 0, 0);
        PolykurvInput.mouse(win, PolykurvPointer.Release, 0, gesture.start, 0);
      } else if (gesture.state === 'drag') {
        PolykurvInput.mouse(win, PolykurvPointer.Release, 0, p, 0);
      }
      return;
    }
    if (e.pointerType === 'touch' || !PolykurvInput.isMouseButton(e.button)) return;
    PolykurvInput.mouse(win, PolykurvPointer.Release, e.button, p, PolykurvInput.flags(e));
  },

  // Listens on a window's client canvas.
  attach: function (win) {
    var c = win.canvas;
    c.addEventListener('pointerdown', function (e) { PolykurvInput.pointerDown(win, e); });
    c.addEventListener('pointermove', function (e) { PolykurvInput.pointerMove(win, e); });
    c.addEventListener('pointerup', function (e) { PolykurvInput.pointerUp(win, e, false); });
    c.addEventListener('pointercancel', function (e) { PolykurvInput.pointerUp(win, e, true); });
    // The canvas takes no focus (the focus stays on the dialog's button),
    // selects nothing, and the middle button does not scroll.
    c.addEventListener('mousedown', function (e) {
      e.preventDefault();
      var press = win.mousePress;
      win.mousePress = null;
      if (press && e.button === 0) {
        PolykurvInput.leftPress(win, PolykurvEvent.LeftPress, press.p, press.flags, e.detail || 0);
      }
    });
    c.addEventListener('auxclick', function (e) { e.preventDefault(); });
  },

  // The viewport changed: every canvas gets its new size and is painted again.
  // Also called for a new devicePixelRatio; a canvas whose backing store
  // already has the current size and ratio is left alone.
  resized: function () {
    for (var key in PolykurvPage.windows) {
      var win = PolykurvPage.windows[key];
      if (PolykurvCanvas.fit(win)) PolykurvInput.post(PolykurvEvent.Expose, win.id, 0, 0, 0, 0);
    }
  },
};

if (typeof window !== 'undefined') {
  window.addEventListener('keydown', PolykurvInput.keyDown, true);
  // A button pressed with Space or Enter would click itself on release.
  window.addEventListener('keyup', function (e) {
    if (PolykurvInput.running && (e.key === ' ' || e.key === 'Enter')) e.preventDefault();
  }, true);
  // No browser context menu over the program (right button, Menu key,
  // Shift+F10).
  window.addEventListener('contextmenu', function (e) { e.preventDefault(); }, true);
  window.addEventListener('resize', PolykurvInput.resized);
  // A new devicePixelRatio without a resize (the window moved to another
  // screen, a zoom that keeps the viewport) comes with no event the browsers
  // agree on: a media query's change is not always sent, and it was also
  // sent for the moment a screenshot took another ratio.  So the ratio is
  // read at every frame, which costs one comparison, and the canvases follow
  // the ratio of that frame; one that came and went is followed there and
  // back.
  var ratio = window.devicePixelRatio || 1;
  var watchRatio = function () {
    var now = window.devicePixelRatio || 1;
    if (now !== ratio) {
      ratio = now;
      PolykurvInput.resized();
    }
    requestAnimationFrame(watchRatio);
  };
  requestAnimationFrame(watchRatio);
}
