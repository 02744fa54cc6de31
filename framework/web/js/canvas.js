// Runs a device's recorded drawing (CanvasCommands.h) on a window's canvas.
// The canvas's backing store has the device's pixels and the drawing is in
// logical pixels, so the picture is sharp at any devicePixelRatio.  Lines,
// rectangles and text follow the platform's rules: a 1-pixel line leaves out
// its last pixel, wider pens have round ends, rectangle outlines are centred
// on the edge of the area the rectangle fills.
'use strict';

var PolykurvCanvas = {
  // Sizes a window's canvas to its client area at the device's resolution;
  // true when that changed (which clears the canvas).  Its icons follow the
  // resolution on their own.
  fit: function (win) {
    PolykurvPage.fitIcons(win);
    var size = PolykurvPage.clientSize(win.id);
    var ratio = window.devicePixelRatio || 1;
    var width = Math.max(1, Math.round(size[0] * ratio));
    var height = Math.max(1, Math.round(size[1] * ratio));
    var canvas = win.canvas;
    if (canvas.width === width && canvas.height === height && win.logicalWidth === size[0] &&
        win.logicalHeight === size[1]) {
      return false;
    }
    canvas.style.width = size[0] + 'px';
    canvas.style.height = size[1] + 'px';
    canvas.width = width;
    canvas.height = height;
    win.logicalWidth = size[0];
    win.logicalHeight = size[1];
    // A resized canvas is black: until the program draws it again it shows
    // the client area's background, as a transparent canvas would.
    PolykurvBackground.drop(win);
    var context = PolykurvCanvas.context(win);
    context.fillStyle = getComputedStyle(win.client).backgroundColor;
    context.fillRect(0, 0, width, height);
    return true;
  },

  // A window's canvas context, made once.  It is opaque: the program paints
  // all of its client area, and the browser then puts the canvas on the
  // screen as it is rather than blending it with the page behind.
  context: function (win) {
    if (!win.context) win.context = win.canvas.getContext('2d', { alpha: false });
    return win.context;
  },

  colours: {},
  colour: function (c) {
    var css = PolykurvCanvas.colours[c];
    if (!css) {
      css = 'rgb(' + (c & 255) + ',' + ((c >> 8) & 255) + ',' + ((c >> 16) & 255) + ')';
      PolykurvCanvas.colours[c] = css;
    }
    return css;
  },

  // Ascent and descent of a CSS font, rounded up to whole pixels as the
  // platform's font cells are.  Browsers hand them out rounded already, each
  // its own way (Chromium to the nearest pixel, Firefox up), so they are
  // measured at a hundred times the size, where that rounding is lost in the
  // scaling back.  `font` is the context's font.
  metrics: {},
  fontMetrics: function (context, font) {
    var m = PolykurvCanvas.metrics[font];
    if (!m) {
      var scale = 100;
      context.font = context.font.replace(/(\d*\.?\d+)px/, function (size) { return parseFloat(size) * scale + 'px'; });
      var t = context.measureText('Mg\u00c4');
      context.font = font;
      var ascent = t.fontBoundingBoxAscent !== undefined ? t.fontBoundingBoxAscent : t.actualBoundingBoxAscent;
      var descent = t.fontBoundingBoxDescent !== undefined ? t.fontBoundingBoxDescent : t.actualBoundingBoxDescent;
      m = { ascent: Math.ceil(ascent / scale - 0.01), descent: Math.ceil(descent / scale - 0.01) };
      PolykurvCanvas.metrics[font] = m;
    }
    return m;
  },

  // Text without antialiasing: each device pixel that a glyph covers at
  // least half is the text's colour, the others are left as they were.  The
  // program draws its transparent texts again over themselves on every
  // redraw, and antialiased edges would darken each time; these pixels stay
  // the same however often they are drawn.  The glyphs are rendered once per
  // text, font, colour and position within the device pixel grid, on a
  // canvas of their own, and copied from there.
  masks: new Map(),
  solidText: function (context, s, font, colour, x, y, m) {
    var t = context.getTransform();
    var margin = 2;  // glyphs may reach a little past their cell
    var left = Math.floor((x - margin) * t.a);
    var top = Math.floor((y - margin) * t.d);
    var key = [font, colour, t.a, t.d, x * t.a - left, y * t.d - top, s].join('\n');
    var mask = PolykurvCanvas.masks.get(key);
    if (!mask) {
      var width = Math.ceil(context.measureText(s).width);
      var w = Math.ceil((x + width + margin) * t.a) - left;
      var h = Math.ceil((y + m.ascent + m.descent + margin) * t.d) - top;
      var glyphs = PolykurvCanvas.glyphs || (PolykurvCanvas.glyphs = document.createElement('canvas'));
      glyphs.width = Math.max(glyphs.width, w);
      glyphs.height = Math.max(glyphs.height, h);
      var g = glyphs.getContext('2d', { willReadFrequently: true });
      g.setTransform(1, 0, 0, 1, 0, 0);
      g.clearRect(0, 0, w, h);
      g.setTransform(t.a, 0, 0, t.d, -left, -top);
      g.font = font;
      g.textBaseline = 'alphabetic';
      g.fillStyle = '#000';
      g.fillText(s, x, y + m.ascent);
      var coverage = g.getImageData(0, 0, w, h).data;
      var pixels = new ImageData(w, h);
      var d = pixels.data;
      for (var i = 0; i < d.length; i += 4) {
        if (coverage[i + 3] >= 128) {
          d[i] = colour & 255;
          d[i + 1] = (colour >> 8) & 255;
          d[i + 2] = (colour >> 16) & 255;
          d[i + 3] = 255;
        }
      }
      mask = document.createElement('canvas');
      mask.width = w;
      mask.height = h;
      mask.getContext('2d').putImageData(pixels, 0, 0);
      // The program draws a few texts again and again; a page that drew
      // ever new ones starts the store afresh.
      if (PolykurvCanvas.masks.size >= 512) PolykurvCanvas.masks.clear();
      PolykurvCanvas.masks.set(key, mask);
    }
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.drawImage(mask, left, top);
    context.setTransform(t);
  },

  // `words` are the commands, `strings` the address of their texts.
  run: function (win, words, strings) {
    var canvas = win.canvas;
    var context = PolykurvCanvas.context(win);
    var scale = { x: canvas.width / win.logicalWidth, y: canvas.height / win.logicalHeight };
    context.imageSmoothingEnabled = false;
    var start = PolykurvBackground.begin(win, context, words, strings, scale);
    context.setTransform(scale.x, 0, 0, scale.y, 0, 0);
    var state = start.state || { pen: { style: 0, width: 1, colour: 0 }, brush: 0, font: '11px sans-serif', bkMode: 2, textColour: 0 };
    var pen = state.pen;
    var brush = state.brush;
    var font = state.font;
    var bkMode = state.bkMode;
    var textColour = state.textColour;
    // Lines of one pen are collected and drawn together.
    var strokes = null;
    var fills = null;
    var lastX = 0;
    var lastY = 0;
    var flush = function () {
      if (fills) {
        context.fillStyle = PolykurvCanvas.colour(pen.colour);
        context.fill(fills);
        fills = null;
      }
      if (strokes) {
        var w = Math.max(1, pen.width);
        context.strokeStyle = PolykurvCanvas.colour(pen.colour);
        context.lineWidth = w;
        context.lineCap = w > 1 ? 'round' : 'butt';
        context.lineJoin = w > 1 ? 'round' : 'miter';
        context.stroke(strokes);
        strokes = null;
      }
    };
    var line = function (x0, y0, x1, y1) {
      if (pen.style === 5) return;  // PS_NULL
      if (pen.width <= 1) {
        if (x0 === x1 && y0 === y1) return;
        if (y0 === y1 || x0 === x1) {
          fills = fills || new Path2D();
          if (y0 === y1) fills.rect(x1 > x0 ? x0 : x1 + 1, y0, Math.abs(x1 - x0), 1);
          else fills.rect(x0, y1 > y0 ? y0 : y1 + 1, 1, Math.abs(y1 - y0));
          return;
        }
      }
      var offset = pen.width % 2 === 0 ? 0 : 0.5;
      // A line that starts where the last one ended continues its path: with
      // round ends and joins (wider pens) that covers the same pixels as
      // separate lines,
      // and the browser draws one long path much faster than many short ones.
      if (!strokes || pen.width <= 1 || x0 !== lastX || y0 !== lastY) {
        strokes = strokes || new Path2D();
        strokes.moveTo(x0 + offset, y0 + offset);
      }
      strokes.lineTo(x1 + offset, y1 + offset);
      lastX = x1;
      lastY = y1;
    };
    var text = function (x, y, s) {
      context.font = font;
      var m = PolykurvCanvas.fontMetrics(context, font);
      if (bkMode === 2) {
        context.fillStyle = '#ffffff';
        context.fillRect(x, y, Math.ceil(context.measureText(s).width), m.ascent + m.descent);
      }
      PolykurvCanvas.solidText(context, s, font, textColour, x, y, m);
    };
    var rectangle = function (l, t, r, b) {
      if (l > r) { var x = l; l = r; r = x; }
      if (t > b) { var y = t; t = b; b = y; }
      context.fillStyle = PolykurvCanvas.colour(brush);
      context.fillRect(l, t, r - l, b - t);
      if (pen.style !== 5 && r - l > 1 && b - t > 1) {
        context.strokeStyle = PolykurvCanvas.colour(pen.colour);
        context.lineWidth = Math.max(1, pen.width);
        context.lineJoin = 'miter';
        context.strokeRect(l + 0.5, t + 0.5, r - l - 1, b - t - 1);
      }
    };
    var string = function (offset, length) {
      return UTF8ArrayToString(HEAPU8, strings + offset, length);
    };

    for (var i = start.from; i < words.length;) {
      var op = words[i];
      if (op !== 6 || i === start.take) flush();
      if (i === start.take) {
        PolykurvBackground.take(win, words, strings, i,
          { pen: pen, brush: brush, font: font, bkMode: bkMode, textColour: textColour }, scale);
      }
      switch (op) {
        case 1: flush(); pen = { style: words[i + 1], width: words[i + 2], colour: words[i + 3] }; i += 4; break;
        case 2: brush = words[i + 1]; i += 2; break;
        case 3: font = string(words[i + 1], words[i + 2]); i += 4; break;
        case 4: bkMode = words[i + 1]; i += 2; break;
        case 5: textColour = words[i + 1]; i += 2; break;
        case 6: line(words[i + 1], words[i + 2], words[i + 3], words[i + 4]); i += 5; break;
        case 7: rectangle(words[i + 1], words[i + 2], words[i + 3], words[i + 4]); i += 5; break;
        case 8: text(words[i + 1], words[i + 2], string(words[i + 3], words[i + 4])); i += 5; break;
        case 9: {
          var image = PolykurvPage.iconImage(words[i + 3], 32 * context.getTransform().a);
          if (image) context.drawImage(image, words[i + 1], words[i + 2], 32, 32);
          i += 4;
          break;
        }
        case 10:
          context.fillStyle = PolykurvCanvas.colour(words[i + 5]);
          context.fillRect(words[i + 1], words[i + 2], words[i + 3] - words[i + 1], words[i + 4] - words[i + 2]);
          i += 6;
          break;
        default:
          i = words.length;  // an unknown command: the rest cannot be read
      }
    }
    flush();
    PolykurvBackground.end(win, words, strings);
  },
};
