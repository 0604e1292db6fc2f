// SPDX-License-Identifier: MIT
// Runs inside the game's module before main: the saves folder kept in the browser's
// IndexedDB, and the call that writes it back after each save.

// SDL_GetPrefPath("Brickroll", "Brickroll") in a browser (see platform/UserFolder.cpp).
var brickrollSaves = '/libsdl/Brickroll/Brickroll';
var brickrollSync = { running: false, again: false };

Module['preRun'] = (Module['preRun'] || []).concat([function () {
  FS.mkdirTree(brickrollSaves);
  FS.mount(IDBFS, {}, brickrollSaves);
  // The game starts only once the saves of earlier visits are back in the folder.
  addRunDependency('brickroll-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('brickroll: saves could not be read from the browser: ' + err);
    removeRunDependency('brickroll-saves');
  });
}]);

// Writes the saves folder to IndexedDB; a call during a write runs once more after it,
// so the last save always lands.
Module['brickrollPersist'] = function () {
  if (brickrollSync.running) {
    brickrollSync.again = true;
    return;
  }
  brickrollSync.running = true;
  FS.syncfs(false, function (err) {
    if (err) console.warn('brickroll: saves could not be written to the browser: ' + err);
    brickrollSync.running = false;
    if (Module['onSavesWritten']) Module['onSavesWritten'](!err);
    if (brickrollSync.again) {
      brickrollSync.again = false;
      Module['brickrollPersist']();
    }
  });
};
