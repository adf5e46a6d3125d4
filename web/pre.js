// Runs before the game: the saved data directory is kept in IndexedDB.
// It is mounted and loaded before main() starts, and written back after
// every frame that changed a file (the game calls Module.tailhopSync) and
// whenever the page is hidden or closed.
Module.preRun = Module.preRun || [];

// The art comes in one package per density (art-1x.data, art-2x.data, made by
// web/pack_files.py). The page names the one its screen needs
// (Module.tailhopArt); it downloads alongside the module and is unpacked
// into /assets before main() starts.
(function () {
  var name = 'art-' + (Module.tailhopArt === '2x' ? '2x' : '1x') + '.data';
  var download = fetch(name).then(function (response) {
    if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
    return response.arrayBuffer();
  });
  function unpack(buffer) {
    var length = new DataView(buffer).getUint32(0, true);
    var index = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, length)));
    var at = 4 + length;
    index.forEach(function (entry) {
      if (at + entry[1] > buffer.byteLength) throw new Error(name + ' is cut short');
      var path = '/assets/' + entry[0];
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, new Uint8Array(buffer, at, entry[1]));
      at += entry[1];
    });
  }
  Module.preRun.push(function () {
    addRunDependency('tailhop-art');
    download.then(unpack).catch(function (err) {
      // The game goes on with placeholders and logs each sprite it misses.
      console.error('tailhop: the art could not be loaded:', err);
    }).then(function () { removeRunDependency('tailhop-art'); });
  });
})();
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
