// SPDX-License-Identifier: MIT
// Serves the browser build on 127.0.0.1 and drives Debian's headless Chromium over it.
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

// A static server for one folder, on a port of its own choosing, reachable from this machine only.
export async function serve(folder) {
  const root = path.resolve(folder);
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const file = path.resolve(root, '.' + decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-store' });
      res.end(body);
    } catch { res.writeHead(404).end(); }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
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

// Opens the game with URL parameters in a portrait phone-sized touch viewport and collects its console.
export async function openGame(browser, base, query = '') {
  const page = await browser.newPage();
  const lines = [];
  const errors = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await page.goto(base + 'index.html' + query, { waitUntil: 'load', timeout: 120000 });
  return { page, lines, errors };
}

// Waits until the game runs its frames (the loading bar is gone).
export async function waitRunning(game, timeout = 120000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (game.errors.length) throw new Error('page error: ' + game.errors.join('; '));
    if (await game.page.evaluate(() => document.getElementById('loading').style.display === 'none')) return;
    if (Date.now() > end) throw new Error(`the game did not start within ${timeout / 1000} s`);
    await new Promise((r) => setTimeout(r, 200));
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
