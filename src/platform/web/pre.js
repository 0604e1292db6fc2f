// SPDX-License-Identifier: MIT
// Runs inside the game's module before main: the saves folder kept in the browser's
// IndexedDB, the call that writes it back after each save, and what the page is told
// when the browser keeps no saves or will not take them.

// SDL_GetPrefPath("Brickroll", "Brickroll") in a browser (see platform/UserFolder.cpp).
var brickrollSaves = '/libsdl/Brickroll/Brickroll';
// The saves' database once read (null: saves are off), and the paths it holds.
var brickrollStore = { db: null, stored: {} };
// The IndexedDB store the folder's files live in, one entry a path (the layout IDBFS reads).
var brickrollFileStore = 'FILE_DATA';

// Tells the page how the saves stand: ok, or why they are not kept.
function brickrollTellSaves(ok, why) {
  if (Module['onSavesState']) Module['onSavesState'](ok, why);
}

// Words for a storage error, for the player.
function brickrollStorageProblem(err) {
  var name = err && err.name ? err.name : '';
  if (name === 'QuotaExceededError') return "the browser's storage for this page is full";
  if (name === 'SecurityError' || name === 'InvalidAccessError') return 'this browser keeps no storage for the page';
  var text = err && err.message ? err.message : String(err || 'unknown error');
  return 'the browser would not keep them (' + text + ')';
}

Module['preRun'] = (Module['preRun'] || []).concat([function () {
  FS.mkdirTree(brickrollSaves);
  // Some browsers have no IndexedDB at all, or refuse it to the page (private windows,
  // blocked storage): the game plays all the same, its saves in memory for the visit.
  var idb = null;
  try { idb = typeof indexedDB !== 'undefined' ? indexedDB : null; } catch (e) { idb = null; }
  if (!idb) {
    brickrollTellSaves(false, 'this browser keeps no storage for the page');
    return;
  }
  FS.mount(IDBFS, {}, brickrollSaves);
  // The game starts only once the saves of earlier visits are back in the folder.
  addRunDependency('brickroll-saves');
  var done = false;
  function read(err) {
    if (done) return;
    done = true;
    if (err) {
      console.warn('brickroll: saves could not be read from the browser: ' + err);
      brickrollTellSaves(false, brickrollStorageProblem(err));
    } else {
      brickrollStore.db = IDBFS.dbs[brickrollSaves] || null;
      // Read back whole: the database holds what the folder holds now.
      brickrollStore.stored = brickrollLocalEntries();
    }
    removeRunDependency('brickroll-saves');
  }
  try { FS.syncfs(true, read); } catch (e) { read(e); }
}]);

// Every file and folder under the saves folder, as IDBFS keeps them.
function brickrollLocalEntries() {
  var entries = {};
  var check = [brickrollSaves];
  while (check.length) {
    var dir = check.pop();
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name;
      var stat = FS.stat(path);
      if (FS.isDir(stat.mode)) {
        entries[path] = { timestamp: stat.mtime, mode: stat.mode };
        check.push(path);
      } else if (FS.isFile(stat.mode)) {
        entries[path] = { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) };
      }
    });
  }
  return entries;
}

// Writes the whole folder to IndexedDB in one transaction and removes what the folder no
// longer has, all asked for at once and committed at once: a write asked for just before
// the page goes away is in the browser's hands before it has gone. `done(error)` hears how
// it ended, also when the browser aborts it (a full storage aborts the transaction without
// an error on any request).
function brickrollWriteFolder(done) {
  var finished = false;
  function end(err) {
    if (finished) return;
    finished = true;
    done(err);
  }
  try {
    var entries = brickrollLocalEntries();
    var transaction = brickrollStore.db.transaction([brickrollFileStore], 'readwrite');
    var store = transaction.objectStore(brickrollFileStore);
    transaction.oncomplete = function () { end(null); };
    transaction.onabort = function () { end(transaction.error || new Error('the write was abandoned')); };
    transaction.onerror = function (e) { e.preventDefault(); };
    Object.keys(brickrollStore.stored).forEach(function (path) { if (!entries[path]) store.delete(path); });
    Object.keys(entries).forEach(function (path) { store.put(entries[path], path); });
    brickrollStore.stored = entries;
    if (transaction.commit) transaction.commit();
  } catch (e) {
    end(e);
  }
}

// Writes the saves folder to IndexedDB, at once: the browser commits the writes in the
// order they were asked for, so the last save always lands last.
Module['brickrollPersist'] = function () {
  if (!brickrollStore.db) return;
  brickrollWriteFolder(function (err) {
    if (err) console.warn('brickroll: saves could not be written to the browser: ' + err);
    brickrollTellSaves(!err, err ? brickrollStorageProblem(err) : '');
    if (Module['onSavesWritten']) Module['onSavesWritten'](!err);
  });
};

// As the page is hidden or goes away, the folder is written once more, so that whatever the
// game has put there is in the browser's hands before the page has gone.
function brickrollWriteNow() {
  if (brickrollStore.db) brickrollWriteFolder(function () {});
}
if (typeof window !== 'undefined') {
  window.addEventListener('pagehide', brickrollWriteNow);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') brickrollWriteNow();
  });
}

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

// Full screen, for the game's switch (and F11): the whole page goes full screen and the
// canvas follows it. A browser grants it only just after the player's own touch, click or
// key, which the game's frame after a tap still is; otherwise it is refused at once, and
// the switch, which follows what the page is, stays off. While the browser has not yet
// answered, the request is pending.
Module['brickrollFullscreenPending'] = false;
Module['brickrollFullscreen'] = function (on) {
  var root = document.documentElement;
  var request = root.requestFullscreen || root.webkitRequestFullscreen;
  var leave = document.exitFullscreen || document.webkitExitFullscreen;
  var full = !!(document.fullscreenElement || document.webkitFullscreenElement);
  var answer = null;
  try {
    if (on && !full && request) {
      if (navigator.userActivation && !navigator.userActivation.isActive) return;
      answer = request.call(root, { navigationUI: 'hide' });
    } else if (!on && full && leave) {
      answer = leave.call(document);
    }
  } catch (e) {
    return;
  }
  if (!answer || !answer.then) return;
  Module['brickrollFullscreenPending'] = true;
  answer.catch(function () {}).then(function () { Module['brickrollFullscreenPending'] = false; });
};

// The runtime asks the audio context to resume at the first key or touch and never waits
// for the answer; a touch gives no user activation, so that resume stays pending, and when
// a run ends and the context closes, it turns into an error nobody hears. A handler is
// attached to every resume for that; whoever waits for one still sees how it went.
if (typeof AudioContext !== 'undefined' && AudioContext.prototype.resume) {
  (function () {
    var resume = AudioContext.prototype.resume;
    AudioContext.prototype.resume = function () {
      var answer = resume.apply(this, arguments);
      if (answer && answer.catch) answer.catch(function () {});
      return answer;
    };
  })();
}

// Multisampling's cost, measured before the game's context is made (a page's context keeps
// the samples it was made with): the same flat triangles drawn over a small picture with
// four samples a pixel and with one, each timed to the end of its drawing. A renderer that
// draws in software pays for every sample (two to four times the time); a GPU hardly
// notices. The multisampled drawing's time over the plain one's; 0 where it cannot be told.
Module['brickrollMultisampleCost'] = function () {
  var canvas = document.createElement('canvas');
  canvas.width = canvas.height = 1;
  var gl = canvas.getContext('webgl2', { antialias: false, depth: false, alpha: false });
  if (!gl) return 0;
  var size = 256, layers = 24;
  function shader(type, text) {
    var s = gl.createShader(type);
    gl.shaderSource(s, '#version 300 es\nprecision mediump float;\n' + text);
    gl.compileShader(s);
    return s;
  }
  var program = gl.createProgram();
  gl.attachShader(program, shader(gl.VERTEX_SHADER,
    'void main() { vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);' +
    ' gl_Position = vec4(p, 0.0, 1.0); }'));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER, 'out vec4 colour; void main() { colour = vec4(0.5, 0.6, 0.7, 0.5); }'));
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return 0;
  gl.useProgram(program);
  gl.enable(gl.BLEND);
  gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
  gl.viewport(0, 0, size, size);
  function target(samples) {
    var buffer = gl.createRenderbuffer();
    gl.bindRenderbuffer(gl.RENDERBUFFER, buffer);
    if (samples) gl.renderbufferStorageMultisample(gl.RENDERBUFFER, samples, gl.RGBA8, size, size);
    else gl.renderbufferStorage(gl.RENDERBUFFER, gl.RGBA8, size, size);
    var framebuffer = gl.createFramebuffer();
    gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
    gl.framebufferRenderbuffer(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.RENDERBUFFER, buffer);
    return gl.checkFramebufferStatus(gl.FRAMEBUFFER) === gl.FRAMEBUFFER_COMPLETE ? framebuffer : null;
  }
  var plain = target(0), multi = target(Math.min(4, gl.getParameter(gl.MAX_SAMPLES)));
  if (!plain || !multi) return 0;
  var pixel = new Uint8Array(4);
  function time(framebuffer) {
    var start = performance.now();
    gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
    for (var i = 0; i < layers; ++i) gl.drawArrays(gl.TRIANGLES, 0, 3);
    if (framebuffer === multi) {
      // Resolved as a frame would be, then read: the read waits for all of the drawing.
      gl.bindFramebuffer(gl.READ_FRAMEBUFFER, multi);
      gl.bindFramebuffer(gl.DRAW_FRAMEBUFFER, plain);
      gl.blitFramebuffer(0, 0, size, size, 0, 0, size, size, gl.COLOR_BUFFER_BIT, gl.NEAREST);
      gl.bindFramebuffer(gl.FRAMEBUFFER, plain);
    }
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    return performance.now() - start;
  }
  time(plain); time(multi);  // the first draws set the renderer up
  var best = [Infinity, Infinity];
  for (var round = 0; round < 3; ++round) {
    best[0] = Math.min(best[0], time(plain));
    best[1] = Math.min(best[1], time(multi));
  }
  var lose = gl.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();
  return best[0] > 0 ? best[1] / best[0] : 0;
};
