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

// Offline use and updates (service-worker.js, where the page has one).  The
// worker is registered at every start.  Before the module runs, the page asks
// whether a new build is out; when its worker has everything and waits, the
// page lets it take over and starts again from the new build, so the old
// module never runs beside the new script.  Without a network, or when the
// answer is slow, the page starts at once with the build it has.
var PolykurvUpdate = {
  CHECK_MS: 2500,    // for the server's answer whether there is a new build
  INSTALL_MS: 8000,  // for the new build's download, before it is left for the next start

  start: function (done) {
    var container = navigator.serviceWorker;
    var finished = false;
    var timer = null;
    var finish = function () {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      done();
    };
    var wait = function (ms) {
      clearTimeout(timer);
      timer = setTimeout(finish, ms);
    };
    var takeOver = function (worker) {
      // (Once the program runs, a late take-over waits for its next start.)
      container.addEventListener('controllerchange', function () {
        if (finished) return;
        finished = true;
        location.reload();
      });
      worker.postMessage('take over');
      wait(PolykurvUpdate.CHECK_MS);
    };
    // Resolves once `worker` has its build and waits (true) or has failed.
    var installed = function (worker) {
      return new Promise(function (resolve) {
        var check = function () {
          if (worker.state === 'installed' || worker.state === 'activating' || worker.state === 'activated') {
            resolve(true);
          } else if (worker.state === 'redundant') {
            resolve(false);
          }
        };
        worker.addEventListener('statechange', check);
        check();
      });
    };
    wait(PolykurvUpdate.CHECK_MS);
    container.register('service-worker.js').then(function (registration) {
      // A first start has no older build to replace: the worker fills its
      // cache while the program runs.
      if (!container.controller) return finish();
      if (registration.waiting) return takeOver(registration.waiting);
      return registration.update().then(function () {
        var worker = registration.installing || registration.waiting;
        if (!worker || finished) return finish();
        wait(PolykurvUpdate.INSTALL_MS);
        return installed(worker).then(function (ok) {
          if (ok && !finished && registration.waiting) takeOver(registration.waiting);
          else finish();
        });
      });
    }).catch(finish);
  },
};

Module.preRun.push(function () {
  if (typeof navigator === 'undefined' || !navigator.serviceWorker || !window.isSecureContext) return;
  addRunDependency('polykurv-update');
  PolykurvUpdate.start(function () { removeRunDependency('polykurv-update'); });
});
