// SPDX-License-Identifier: MIT
// How long a first visit to the browser build takes to draw its first frame, and how many
// bytes it moves, at a phone (390 x 844, three device pixels, touch), each run in a fresh
// browser with nothing kept from before:
//   - as served, with no slowdown;
//   - with the processor slowed 4 times (the DevTools protocol's CPU throttling);
//   - on slow 4G (DevTools' preset: 1.44 Mbit/s down, 675 kbit/s up, 562.5 ms round trip)
//     with the processor slowed 4 times.
// The server sends the precompressed files (brotli) as a static host set up for the game
// would; with --plain it sends the files as they are.
//
//   node bench/web-load.mjs [--runs N] [--plain] [--web DIR]
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { mkdtemp, cp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { readFileSync } from 'node:fs';
import * as h from '../tests/web/harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const web = option('--web', process.env.BRICKROLL_WEB_DIR || path.join(root, 'build/web'));
const runs = Number(option('--runs', 3));
const plain = args.includes('--plain');
const modules = process.env.BRICKROLL_NODE_MODULES || path.join(root, 'build/web-test/node_modules');
const puppeteer = (await import(pathToFileURL(path.join(modules, 'puppeteer-core/lib/esm/puppeteer/puppeteer-core.js')).href)).default;

const slow4G = { offline: false, latency: 562.5, downloadThroughput: (1.6e6 / 8) * 0.9, uploadThroughput: (750e3 / 8) * 0.9 };
const conditions = [
  { name: 'no throttling', cpu: 1, network: null },
  { name: '4x CPU', cpu: 4, network: null },
  { name: 'slow 4G + 4x CPU', cpu: 4, network: slow4G },
];

// The page's files alone (files.txt), without their compressed copies for --plain.
async function site() {
  const folder = await mkdtemp(path.join(tmpdir(), 'brickroll-site-'));
  for (const name of readFileSync(path.join(web, 'files.txt'), 'utf8').split('\n').filter(Boolean)) {
    if (plain && /\.(br|gz)$/.test(name)) continue;
    await cp(path.join(web, name), path.join(folder, name));
  }
  return folder;
}

async function visit(condition) {
  const folder = await site();
  const server = await h.serve(folder);
  const chromium = await h.launch(puppeteer);
  try {
    const bytes = { total: 0 };
    const page = await chromium.browser.newPage();
    await page.setViewport(h.viewports.phone);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    const sizes = new Map();
    cdp.on('Network.responseReceived', (e) => sizes.set(e.requestId, e.response.url));
    let firstFrame = false;
    const beforeFrame = { bytes: 0 };
    cdp.on('Network.loadingFinished', (e) => {
      bytes.total += e.encodedDataLength;
      if (!firstFrame) beforeFrame.bytes += e.encodedDataLength;
    });
    if (condition.network) await cdp.send('Network.emulateNetworkConditions', condition.network);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: condition.cpu });
    await page.goto(server.url + 'index.html', { waitUntil: 'load', timeout: 300000 });
    const end = Date.now() + 300000;
    let ms = null;
    while (Date.now() < end) {
      const r = await cdp.send('Runtime.evaluate', { expression: 'window.brickrollFirstFrameMs', returnByValue: true });
      if (typeof r.result.value === 'number') { ms = r.result.value; break; }
      await new Promise((r) => setTimeout(r, 50));
    }
    firstFrame = true;
    // What the offline copy adds once the game runs (the service worker's own downloads).
    await new Promise((r) => setTimeout(r, condition.network ? 8000 : 3000));
    return { firstFrameMs: ms, bytesBeforeFirstFrame: beforeFrame.bytes, bytesWithOfflineCopy: bytes.total };
  } finally {
    await chromium.close();
    await server.close();
    await rm(folder, { recursive: true, force: true });
  }
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
console.log(`first visit at 390x844, DPR 3, ${plain ? 'files as they are' : 'brotli'}; median of ${runs} runs`);
for (const condition of conditions) {
  const results = [];
  for (let i = 0; i < runs; ++i) results.push(await visit(condition));
  const ms = median(results.map((r) => r.firstFrameMs));
  console.log(`${condition.name.padEnd(18)} first frame ${(ms / 1000).toFixed(2)} s  (runs: ${results.map((r) => (r.firstFrameMs / 1000).toFixed(2)).join(', ')})` +
              `  transferred before it ${(median(results.map((r) => r.bytesBeforeFirstFrame)) / 1e6).toFixed(3)} MB,` +
              ` with the offline copy ${(median(results.map((r) => r.bytesWithOfflineCopy)) / 1e6).toFixed(3)} MB`);
}
