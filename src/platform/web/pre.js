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
