// SPDX-License-Identifier: MIT
// Serves the browser build on 127.0.0.1 and drives Debian's headless Chromium over it, as a
// desktop-sized portrait page or as a phone. The driver never grants the page a user
// activation of its own: scripts run through the DevTools protocol without a user gesture
// (puppeteer's page.evaluate would give one), and input goes in as the browser's own touch
// events, so the page sees only what a player's real touch would give it.
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml', '.ico': 'image/x-icon',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.css': 'text/css', '.txt': 'text/plain',
};

// A static server for one folder, on a port of its own choosing, reachable from this machine
// only. It serves the precompressed FILE.br or FILE.gz beside a file when the browser takes
// that encoding, as a static host set up for the game would. `requests` lists every path
// asked for, in order; close() stops it (the page is then offline).
export async function serve(folder) {
  const root = path.resolve(folder);
  const requests = [];
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    const file = path.resolve(root, '.' + decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    const accepted = String(req.headers['accept-encoding'] || '');
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store',
                      'Vary': 'Accept-Encoding' };
    for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (!new RegExp(`\\b${encoding}\\b`).test(accepted) || !existsSync(file + suffix)) continue;
      try {
        const body = await readFile(file + suffix);
        res.writeHead(200, { ...headers, 'Content-Encoding': encoding });
        res.end(body);
        return;
      } catch { /* the plain file below */ }
    }
    try {
      const body = await readFile(file);
      res.writeHead(200, headers);
      res.end(body);
    } catch { res.writeHead(404).end(); }
  });
  const sockets = new Set();
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    close: () => new Promise((r) => { server.close(r); for (const s of sockets) s.destroy(); }),
  };
}

export const chromiumPath = process.env.BRICKROLL_CHROMIUM || '/usr/bin/chromium';

// Headless Chromium with a fresh profile; software WebGL (SwiftShader) as on a machine without a GPU.
// `extra`: more switches for Chromium.
export async function launch(puppeteer, extra = []) {
  const profile = await mkdtemp(path.join(tmpdir(), 'brickroll-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-renderer-backgrounding', '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  args.push(...extra);
  const browser = await puppeteer.launch({ executablePath: chromiumPath, headless: true, args, protocolTimeout: 180000,
                                           userDataDir: profile });
  return { browser, close: async () => { await browser.close().catch(() => {}); await rm(profile, { recursive: true, force: true }); } };
}

// The page sizes the checks run at: a portrait page of a desktop browser or tablet held
// upright, and a phone (390 x 844 CSS px at three device pixels each, touch only).
export const viewports = {
  portrait: { name: 'portrait', width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
  phone: { name: 'phone', width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
};

// Opens the game with URL parameters and collects its console. Options: `viewport` (one of
// `viewports`, the portrait page by default) and `beforeLoad(page)`, run before the page
// loads (to take something away from the browser, say). The returned game has:
//   page, cdp         the puppeteer page and its DevTools session
//   lines, errors     console lines and uncaught page errors, as they come
//   evaluate(f, ...a) runs f(...a) in the page WITHOUT a user activation, returns its value
//   tap(x, y), touchStart(x, y), touchEnd()   touch input in CSS px, as the browser's own events
//   key(name)         a key pressed and let go ('Enter', 'Escape', ' '), as the browser's own events
//   activated()       whether the page has had a user activation so far
export async function openGame(browser, base, query = '', { viewport = viewports.portrait, beforeLoad } = {}) {
  const page = await browser.newPage();
  const lines = [];
  const errors = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.setViewport(viewport);
  const cdp = await page.createCDPSession();
  if (beforeLoad) await beforeLoad(page, cdp);
  await page.goto(base + 'index.html' + query, { waitUntil: 'load', timeout: 120000 });
  const game = { page, cdp, lines, errors, viewport };
  game.evaluate = async (f, ...args) => {
    const r = await cdp.send('Runtime.evaluate', {
      expression: `(${f.toString()})(...${JSON.stringify(args)})`, awaitPromise: true, returnByValue: true, userGesture: false,
    });
    if (r.exceptionDetails) {
      const d = r.exceptionDetails;
      throw new Error(`in the page: ${(d.exception && d.exception.description) || d.text}`);
    }
    return r.result.value;
  };
  game.touchStart = (x, y) => cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  game.touchEnd = () => cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  game.tap = async (x, y) => {
    await game.touchStart(x, y);
    await new Promise((r) => setTimeout(r, 60));
    await game.touchEnd();
  };
  // A key pressed and let go (Enter, Escape, ' ', ...), as the browser's own key events.
  game.key = async (key) => {
    const codes = { Enter: [13, 'Enter', '\r'], Escape: [27, 'Escape', ''], ' ': [32, 'Space', ' '] };
    const [keyCode, code, text] = codes[key] || [key.toUpperCase().charCodeAt(0), 'Key' + key.toUpperCase(), key];
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key, code, text, windowsVirtualKeyCode: keyCode });
    await new Promise((r) => setTimeout(r, 60));
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode: keyCode });
  };
  game.activated = () => game.evaluate(() => !!(navigator.userActivation && navigator.userActivation.hasBeenActive));
  return game;
}

// Waits until the game runs its frames (the loading bar is gone).
export async function waitRunning(game, timeout = 120000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (game.errors.length) throw new Error('page error: ' + game.errors.join('; '));
    const state = await game.evaluate(() => {
      const loading = document.getElementById('loading');
      const message = document.getElementById('message');
      if (!loading) return { notGame: location.href + ': ' + document.title };
      return { running: loading.style.display === 'none' || loading.hidden,
               message: message && !message.hidden ? message.innerText : '' };
    });
    // (The browser's own error page, offline without a kept copy, is no page of the game's.)
    if (state.notGame) throw new Error('the page is not the game\'s: ' + state.notGame);
    if (state.message) throw new Error('the page says: ' + state.message.replace(/\s+/g, ' '));
    if (state.running) return;
    if (Date.now() > end) throw new Error(`the game did not start within ${timeout / 1000} s`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

// What the page itself says over the game: its message (title, text, details, button) when
// the game cannot run, and its notice when saves are not kept; null where it shows none.
export async function pageSays(game) {
  return game.evaluate(() => {
    const shown = (id) => { const e = document.getElementById(id); return e && !e.hidden ? e : null; };
    const text = (id) => (document.getElementById(id) || {}).textContent || '';
    const message = shown('message');
    const notice = shown('notice');
    return {
      message: message ? { title: text('message-title'), text: text('message-text'), detail: text('message-detail'),
                           button: text('message-action'), href: document.getElementById('message-action').href } : null,
      notice: notice ? notice.textContent : null,
      running: typeof window.brickrollFirstFrameMs === 'number',  // a frame has been drawn
    };
  });
}

// Waits until `test(await pageSays(game))` holds; returns what the page said then.
export async function waitPageSays(game, test, what, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    const said = await pageSays(game);
    if (test(said)) return said;
    if (game.errors.length) throw new Error('page error: ' + game.errors.join('; '));
    if (Date.now() > end) throw new Error(`${what} after ${timeout / 1000} s; the page says ${JSON.stringify(said)}`);
    await new Promise((r) => setTimeout(r, 150));
  }
}

// Waits for a console line that is a JSON object with `key`, and returns it parsed.
export async function waitJson(game, key, timeout) {
  const end = Date.now() + timeout;
  for (;;) {
    for (const l of game.lines) {
      if (l.startsWith('{') && l.includes(`"${key}"`)) { try { return JSON.parse(l); } catch { /* not ours */ } }
    }
    if (game.errors.length) throw new Error('page error: ' + game.errors.join('; '));
    if (Date.now() > end) throw new Error(`no JSON line with "${key}" in the console after ${timeout / 1000} s`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

export function exists(file) { return existsSync(file); }

// The repository, and the browser build the checks drive (BRICKROLL_WEB_DIR to test another).
export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const web = process.env.BRICKROLL_WEB_DIR || path.join(root, 'build/web');
// Exit code ctest counts as skipped.
export const SKIP = 77;

// What every browser check needs before it starts: the build, Chromium and puppeteer-core.
// A plain ctest run without a build or a browser skips (the checks named `what` say why);
// ./test makes the build first and requires it (BRICKROLL_REQUIRE_WEB), so there its absence fails.
export async function loadPuppeteer(what) {
  const skip = (why) => {
    console.log(`${what} skipped: ${why}`);
    process.exit(SKIP);
  };
  if (!exists(path.join(web, 'index.html'))) {
    if (!process.env.BRICKROLL_REQUIRE_WEB) skip(`no browser build in ${web} (scripts/web-build makes it, ./test does)`);
    console.error(`no browser build in ${web}`);
    process.exit(1);
  }
  if (!exists(chromiumPath)) skip(`no Chromium at ${chromiumPath} (apt-get install chromium)`);
  const modules = process.env.BRICKROLL_NODE_MODULES || path.join(root, 'build/web-test/node_modules');
  const entry = path.join(modules, 'puppeteer-core/lib/esm/puppeteer/puppeteer-core.js');
  if (!exists(entry)) {
    console.error(`puppeteer-core is not installed in ${modules}: run scripts/web-build`);
    process.exit(1);
  }
  return (await import(pathToFileURL(entry).href)).default;
}
