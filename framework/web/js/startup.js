// Before the program starts: the page's web fonts must be loaded, so that
// measuring and drawing text use them and not a fallback.  A failure to
// start or a crash ends on the page's end screen instead of a blank page.
'use strict';

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (typeof document === 'undefined' || !document.fonts) return;
  addRunDependency('polykurv-fonts');
  var done = function () { removeRunDependency('polykurv-fonts'); };
  Promise.all([
    document.fonts.load('11px "Liberation Sans"'),
    document.fonts.load('12px "Liberation Mono"'),
  ]).then(done, done);
});

Module.onAbort = function () {
  if (typeof document !== 'undefined') PolykurvPage.ended(document.title, true);
};
