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

// Sound. The browser lets the audio context start only inside a user activation, which a
// touch's start is not (nor the mouse events a touch no longer sends): the context is resumed
// on each of the events that are one, and again when the tab comes back. While the tab is
// hidden it is suspended, so the mixer stops being called for sound no one hears.
(function () {
  function context() { return Module['SDL2'] && Module['SDL2'].audioContext; }
  function resume() {
    var audio = context();
    if (audio && audio.state !== 'running' && audio.state !== 'closed' && !document.hidden)
      audio.resume().catch(function () {});
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resume, { capture: true, passive: true });
  });
  document.addEventListener('visibilitychange', function () {
    var audio = context();
    if (!audio || audio.state === 'closed') return;
    if (document.hidden) audio.suspend().catch(function () {});
    else resume();
  });
})();
