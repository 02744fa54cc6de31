// The part of a window's drawing that stays the same from one redraw to the
// next (while a node is dragged: the frame, the grid, the labels and the
// instruction lines), kept as a bitmap, so that a redraw puts it back at
// once and draws only the rest (the curve and the markers).  The program
// still issues every drawing call in its order; only the pixels they would
// give again are not drawn again.
//
// The background is the longest run of commands at the start of a redraw that
// equals the start of the redraw before (the same words and the same
// texts), taken as a bitmap when the second of them has drawn it.  A later
// redraw that begins with it starts from its pixels: they are put back where
// the redraw before drew the rest, and the rest is drawn on them.  That
// gives exactly the pixels of drawing it all, as long as
//   - nothing else has drawn on the canvas since the last redraw, which began
//     with the background too (a resize, new fonts or any other drawing drop
//     it),
//   - what the rest drew lies where the background paints every pixel opaquely
//     (fills and rectangles), whatever was there before, and
//   - everywhere else the background only sets pixels to a colour (fills, lines
//     of one pixel, texts without antialiasing, all at a whole number of
//     device pixels per logical one): drawn again on itself, it gives itself.
// A redraw for which that cannot be shown draws everything.
'use strict';

var PolykurvBackground = {
  // The number of 32-bit words of each command (CanvasCommands.h).
  lengths: [0, 4, 2, 4, 2, 2, 5, 5, 5, 4, 6],

  // The offset and length of the text that the command at `i` names (a font
  // or a text), or null.
  text: function (words, i) {
    if (words[i] === 3) return { at: words[i + 1], length: words[i + 2] };
    if (words[i] === 8) return { at: words[i + 3], length: words[i + 4] };
    return null;
  },

  // The corners of the line, rectangle or fill at `i`, the smaller first.
  corners: function (words, i) {
    return {
      x0: Math.min(words[i + 1], words[i + 3]), y0: Math.min(words[i + 2], words[i + 4]),
      x1: Math.max(words[i + 1], words[i + 3]), y1: Math.max(words[i + 2], words[i + 4]),
    };
  },

  // Before a redraw of `words` (texts at `strings`) on `win`'s canvas at
  // `scale` device pixels per logical pixel.  Returns the index of the first
  // command to draw and the drawing state there ({ pen, brush, font, bkMode,
  // textColour }, or null for the initial one), having put the background's
  // pixels back where it starts after it; `take` is the index at which the
  // redraw hands its canvas to take() for a new background, or -1.
  begin: function (win, context, words, strings, scale) {
    var b = win.background || (win.background = { last: new Int32Array(0), lastLength: 0, lastBytes: new Uint8Array(0) });
    var result = { from: 0, state: null, take: -1 };
    var whole = scale.x === Math.round(scale.x) && scale.y === Math.round(scale.y);
    var kept = b.kept;
    if (whole && kept && b.valid && kept.scaleX === scale.x && kept.scaleY === scale.y &&
        PolykurvBackground.sameStart(words, strings, kept.words, kept.length, kept.bytes)) {
      var left = Math.max(0, b.tail.left);
      var top = Math.max(0, b.tail.top);
      var w = Math.min(kept.image.width, b.tail.right) - left;
      var h = Math.min(kept.image.height, b.tail.bottom) - top;
      if (w > 0 && h > 0) {
        context.setTransform(1, 0, 0, 1, 0, 0);
        context.drawImage(kept.image, left, top, w, h, left, top, w, h);
      }
      result.from = kept.length;
      result.state = kept.state;
      return result;
    }
    b.kept = null;
    b.valid = false;
    if (whole) {
      var common = PolykurvBackground.commonStart(words, strings, b.last, b.lastLength, b.lastBytes);
      if (common > 0 && PolykurvBackground.redrawsItself(words, common, scale)) result.take = common;
    }
    return result;
  },

  // A copy of the canvas as the first `length` words of `words` left it.
  take: function (win, words, strings, length, state, scale) {
    var canvas = win.canvas;
    var image = document.createElement('canvas');
    image.width = canvas.width;
    image.height = canvas.height;
    image.getContext('2d', { alpha: false }).drawImage(canvas, 0, 0);
    win.background.kept = {
      image: image,
      words: words.slice(0, length),
      length: length,
      bytes: HEAPU8.slice(strings, strings + PolykurvBackground.textEnd(words, 0, length)),
      state: state,
      scaleX: scale.x,
      scaleY: scale.y,
      opaque: PolykurvBackground.opaqueAreas(words, length, scale),
    };
  },

  // After the redraw: whether the next one may start from the background (the
  // rest lies where the background paints every pixel), and the redraw's words
  // for the next one's comparison.
  end: function (win, words, strings) {
    var b = win.background;
    var kept = b.kept;
    if (kept) {
      b.tail = PolykurvBackground.touched(words, kept.length, kept.state, { x: kept.scaleX, y: kept.scaleY });
      b.valid = b.tail !== null && PolykurvBackground.covered(b.tail, kept.opaque);
    }
    if (b.last.length < words.length) b.last = new Int32Array(words.length * 2);
    b.last.set(words);
    b.lastLength = words.length;
    b.lastBytes = HEAPU8.slice(strings, strings + PolykurvBackground.textEnd(words, 0, words.length));
  },

  // Forgets the background and the last redraw (the canvas was resized or
  // cleared, the fonts changed).
  drop: function (win) {
    if (win.background) {
      win.background.kept = null;
      win.background.valid = false;
      win.background.lastLength = 0;
    }
  },

  // The end of the texts the commands [from, to) name, in their string area.
  textEnd: function (words, from, to) {
    var end = 0;
    for (var i = from; i < to; i += PolykurvBackground.lengths[words[i]] || to) {
      var text = PolykurvBackground.text(words, i);
      if (text) end = Math.max(end, text.at + text.length);
    }
    return end;
  },

  sameStart: function (words, strings, start, length, bytes) {
    if (words.length < length) return false;
    for (var i = 0; i < length; i++) {
      if (words[i] !== start[i]) return false;
    }
    for (var j = 0; j < bytes.length; j++) {
      if (HEAPU8[strings + j] !== bytes[j]) return false;
    }
    return true;
  },

  // The number of words of the longest run of whole commands at the start
  // of `words` that the last redraw began with, texts included.
  commonStart: function (words, strings, last, lastLength, lastBytes) {
    var i = 0;
    while (i < words.length && i < lastLength) {
      var n = PolykurvBackground.lengths[words[i]];
      if (!n || i + n > lastLength) break;
      var same = true;
      for (var k = 0; k < n; k++) {
        if (words[i + k] !== last[i + k]) same = false;
      }
      var text = same && PolykurvBackground.text(words, i);
      if (text) {
        if (text.at + text.length > lastBytes.length) same = false;
        for (var c = 0; same && c < text.length; c++) {
          if (HEAPU8[strings + text.at + c] !== lastBytes[text.at + c]) same = false;
        }
      }
      if (!same) break;
      i += n;
    }
    return i;
  },

  // Walks the commands [from, to) with their drawing state, calling
  // visit(op, i, state) for each one that draws.
  walk: function (words, from, to, state, visit) {
    var s = state ? { penStyle: state.pen.style, penWidth: state.pen.width, bkMode: state.bkMode } :
      { penStyle: 0, penWidth: 1, bkMode: 2 };
    for (var i = from; i < to; i += PolykurvBackground.lengths[words[i]]) {
      var op = words[i];
      if (!PolykurvBackground.lengths[op]) return false;
      if (op === 1) {
        s.penStyle = words[i + 1];
        s.penWidth = words[i + 2];
      } else if (op === 4) {
        s.bkMode = words[i + 1];
      } else if (op >= 6 && visit(op, i, s) === false) {
        return false;
      }
    }
    return true;
  },

  // The device pixels that the commands [from, end) may change, as one box,
  // or null when one of them cannot be bounded here (texts, icons).
  touched: function (words, from, state, scale) {
    var box = { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity };
    var add = function (l, t, r, b) {
      box.left = Math.min(box.left, Math.floor(l * scale.x));
      box.top = Math.min(box.top, Math.floor(t * scale.y));
      box.right = Math.max(box.right, Math.ceil(r * scale.x));
      box.bottom = Math.max(box.bottom, Math.ceil(b * scale.y));
    };
    var bounded = PolykurvBackground.walk(words, from, words.length, state, function (op, i, s) {
      var c = PolykurvBackground.corners(words, i);
      var x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
      if (op === 6) {
        // Round ends and antialiasing reach a pixel past half the pen.
        var reach = Math.max(1, s.penWidth) / 2 + 1;
        add(x0 - reach, y0 - reach, x1 + reach, y1 + reach);
      } else if (op === 7 || op === 10) {
        var outline = op === 7 && s.penStyle !== 5 && s.penWidth > 1 ? s.penWidth / 2 + 1 : 0;
        add(x0 - outline, y0 - outline, x1 + outline, y1 + outline);
      } else {
        return false;
      }
    });
    if (!bounded) return null;
    return box.left === Infinity ? { left: 0, top: 0, right: 0, bottom: 0 } : box;
  },

  // The device pixel boxes that the first `length` words paint opaquely,
  // whatever was there: fills and filled rectangles.
  opaqueAreas: function (words, length, scale) {
    var areas = [];
    PolykurvBackground.walk(words, 0, length, null, function (op, i) {
      if (op === 7 || op === 10) {
        var c = PolykurvBackground.corners(words, i);
        areas.push({ left: c.x0 * scale.x, top: c.y0 * scale.y, right: c.x1 * scale.x, bottom: c.y1 * scale.y });
      }
    });
    return areas;
  },

  // Whether the union of `areas` holds all of `box`.
  covered: function (box, areas) {
    var rest = [box];
    for (var a = 0; a < areas.length && rest.length; a++) {
      var o = areas[a];
      var next = [];
      rest.forEach(function (r) {
        if (o.right <= r.left || o.left >= r.right || o.bottom <= r.top || o.top >= r.bottom) {
          next.push(r);
          return;
        }
        if (r.top < o.top) next.push({ left: r.left, top: r.top, right: r.right, bottom: o.top });
        if (o.bottom < r.bottom) next.push({ left: r.left, top: o.bottom, right: r.right, bottom: r.bottom });
        var top = Math.max(r.top, o.top);
        var bottom = Math.min(r.bottom, o.bottom);
        if (r.left < o.left) next.push({ left: r.left, top: top, right: o.left, bottom: bottom });
        if (o.right < r.right) next.push({ left: o.right, top: top, right: r.right, bottom: bottom });
      });
      rest = next;
    }
    return rest.length === 0;
  },

  // Whether the first `length` words, drawn again on what they drew, give
  // the same pixels: each command that blends (a line wider than a pixel or
  // a slanted one, a rectangle's wide outline, an icon) lies where fills and
  // rectangles before it painted every pixel.
  redrawsItself: function (words, length, scale) {
    var areas = [];
    return PolykurvBackground.walk(words, 0, length, null, function (op, i, s) {
      var c = PolykurvBackground.corners(words, i);
      var x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
      var blends = false;
      var reach = 0;
      if (op === 6) {
        blends = s.penStyle !== 5 && (s.penWidth > 1 || (x0 !== x1 && y0 !== y1));
        reach = Math.max(1, s.penWidth) / 2 + 1;
      } else if (op === 7) {
        blends = s.penStyle !== 5 && s.penWidth > 1;
        reach = s.penWidth;
      } else if (op === 9) {
        blends = true;
        x1 = x0 + 32;
        y1 = y0 + 32;
      }
      if (blends) {
        var box = {
          left: Math.floor((x0 - reach) * scale.x), top: Math.floor((y0 - reach) * scale.y),
          right: Math.ceil((x1 + reach) * scale.x), bottom: Math.ceil((y1 + reach) * scale.y),
        };
        if (!PolykurvBackground.covered(box, areas)) return false;
      }
      if (op === 7 || op === 10) {
        areas.push({ left: x0 * scale.x, top: y0 * scale.y, right: x1 * scale.x, bottom: y1 * scale.y });
      }
    });
  },
};

// Texts look different in newly loaded fonts.
if (typeof document !== 'undefined' && document.fonts) {
  document.fonts.addEventListener('loadingdone', function () {
    PolykurvCanvas.masks.clear();
    for (var id in PolykurvPage.windows) PolykurvBackground.drop(PolykurvPage.windows[id]);
  });
}
