// The page's clipboard: a rectangle of a window's client canvas as a PNG
// image and the program's text, as one entry.  The browser lets a page write
// only while a user's key press or click is recent, so the copy starts from
// within the key's own event.  Its outcome comes later: where the image is
// refused (no permission, a browser without image clipboards) the text alone
// goes, and the page then corrects the program's announcement.
'use strict';

var PolykurvClipboard = {
  // ClipboardCopy.h, as WebBackend maps them.
  PICTURE_AND_TEXT: 0,
  TEXT_ONLY: 1,
  NOTHING: 2,

  TEXT_ONLY_SENTENCE: 'Nur die Zahlen kopiert: der Browser gibt die Zwischenablage f\u00fcr Bilder nicht frei.',
  NOTHING_SENTENCE: 'Nichts kopiert: der Browser gibt die Zwischenablage nicht frei.',

  // Whether the browser takes images on its clipboard at all.
  takesImages: function () {
    if (typeof ClipboardItem === 'undefined' || !navigator.clipboard || !navigator.clipboard.write) return false;
    return typeof ClipboardItem.supports !== 'function' || ClipboardItem.supports('image/png');
  },

  // The client pixels (x, y, width, height) of window `id` in the canvas's
  // own pixels, on a canvas of their own, or null.  Copied now, so that the
  // image is the picture as it is at the key press.
  region: function (id, x, y, width, height) {
    var win = PolykurvPage.windows[id];
    if (!win || width <= 0 || height <= 0) return null;
    var size = PolykurvPage.clientSize(id);
    var scale = size[0] > 0 ? win.canvas.width / size[0] : 1;
    var left = Math.round(x * scale);
    var top = Math.round(y * scale);
    var copy = document.createElement('canvas');
    copy.width = Math.max(1, Math.round((x + width) * scale) - left);
    copy.height = Math.max(1, Math.round((y + height) * scale) - top);
    copy.getContext('2d').drawImage(win.canvas, left, top, copy.width, copy.height, 0, 0, copy.width, copy.height);
    return copy;
  },

  // What the clipboard took, at once: PICTURE_AND_TEXT when the full write
  // has started, TEXT_ONLY where the browser takes no images (or there is
  // no picture), NOTHING where it has no clipboard for the page.
  copy: function (id, x, y, width, height, text) {
    var picture = PolykurvClipboard.takesImages() ? PolykurvClipboard.region(id, x, y, width, height) : null;
    if (!picture) return PolykurvClipboard.copyText(id, text);
    var png = new Promise(function (resolve, reject) {
      picture.toBlob(function (blob) {
        if (blob) resolve(blob);
        else reject(new Error('no PNG of the picture'));
      }, 'image/png');
    });
    var item;
    try {
      item = new ClipboardItem({ 'image/png': png, 'text/plain': new Blob([text], { type: 'text/plain' }) });
    } catch (e) {
      return PolykurvClipboard.copyText(id, text);
    }
    navigator.clipboard.write([item]).catch(function () {
      PolykurvClipboard.writeText(text).then(
        function () { PolykurvClipboard.announce(id, PolykurvClipboard.TEXT_ONLY_SENTENCE); },
        function () { PolykurvClipboard.announce(id, PolykurvClipboard.NOTHING_SENTENCE); });
    });
    return PolykurvClipboard.PICTURE_AND_TEXT;
  },

  // The text alone: TEXT_ONLY when its write started or was done, NOTHING
  // when there is no way to write it.  A later failure is announced.
  copyText: function (id, text) {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function () {
        if (!PolykurvClipboard.copyByCommand(text)) {
          PolykurvClipboard.announce(id, PolykurvClipboard.NOTHING_SENTENCE);
        }
      });
      return PolykurvClipboard.TEXT_ONLY;
    }
    return PolykurvClipboard.copyByCommand(text) ? PolykurvClipboard.TEXT_ONLY : PolykurvClipboard.NOTHING;
  },

  // Resolves once `text` is on the clipboard, by the asynchronous clipboard
  // or, where that refuses, by the copy command.
  writeText: function (text) {
    var command = function () {
      if (!PolykurvClipboard.copyByCommand(text)) throw new Error('the copy command was refused');
    };
    if (!navigator.clipboard || !navigator.clipboard.writeText) return Promise.resolve().then(command);
    return navigator.clipboard.writeText(text).catch(command);
  },

  // The older way: the copy command, whose copy event gets the text.  It
  // needs no selection, so the dialog's focus stays where it is.
  copyByCommand: function (text) {
    var done = false;
    var fill = function (e) {
      e.clipboardData.setData('text/plain', text);
      e.preventDefault();
      done = true;
    };
    document.addEventListener('copy', fill, true);
    try {
      done = document.execCommand('copy') && done;
    } catch (e) {
      done = false;
    }
    document.removeEventListener('copy', fill, true);
    return done;
  },

  // A correction of what the program announced, through the same live
  // region, with the window's words unchanged.
  announce: function (id, sentence) {
    var win = PolykurvPage.windows[id];
    if (!win || !win.canvas) return;
    var description = win.description ? win.description.textContent : '';
    PolykurvPage.describe(id, win.canvas.getAttribute('aria-label') || '', description, sentence);
  },
};
