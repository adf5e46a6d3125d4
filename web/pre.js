// Runs before the game: the saved data directory is kept in IndexedDB.
// It is mounted and loaded before main() starts, and written back after
// every frame that changed a file (the game calls Module.tailhopSync) and
// whenever the page is hidden or closed.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('tailhop-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('tailhop: the saved data could not be loaded:', err);
    removeRunDependency('tailhop-saves');
  });
});

(function () {
  var syncing = false;
  var again = false;
  Module.tailhopSync = function () {
    if (syncing) {
      again = true;  // a change during a sync is written by the next one
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('tailhop: the saved data could not be written:', err);
      Module.tailhopSyncs = (Module.tailhopSyncs || 0) + 1;
      if (again) {
        again = false;
        Module.tailhopSync();
      }
    });
  };
  function flush() {
    if (typeof FS !== 'undefined' && Module.calledRun) Module.tailhopSync();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
})();
