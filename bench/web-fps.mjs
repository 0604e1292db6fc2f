// SPDX-License-Identifier: MIT
// The bot's frame rate in the browser build, in Debian's headless Chromium with software
// WebGL (SwiftShader), at screen shapes and pixel ratios of phones, tablets and desktops.
// Builds given side by side are run in turns, size by size, so that on a shared machine
// each comparison is taken within the same minute.
//
//   node bench/web-fps.mjs [--build DIR]... [--size WxH[@DPR]]... [--throttle RATE]
//                          [--seconds S] [--repeat N] [--query '&render-scale=1']
//
// Defaults: build/web; 390x844@3; no throttling (1); 20 s; one run. A row per build and
// size: the median frame rate (1000 / the median frame time), the mean, the 99th percentile
// frame time, and the drawing buffer's size at the end of the run.
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import * as h from '../tests/web/harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const modules = process.env.BRICKROLL_NODE_MODULES || path.join(root, 'build/web-test/node_modules');
const puppeteer = (await import(pathToFileURL(path.join(modules, 'puppeteer-core/lib/esm/puppeteer/puppeteer-core.js')).href)).default;

const args = process.argv.slice(2);
const all = (flag) => args.flatMap((a, i) => (a === flag ? [args[i + 1]] : []));
const one = (flag, fallback) => (args.includes(flag) ? args[args.indexOf(flag) + 1] : fallback);
const builds = all('--build').length ? all('--build') : [path.join(root, 'build/web')];
const sizes = (all('--size').length ? all('--size') : ['390x844@3']).map((s) => {
  const m = /^(\d+)x(\d+)(?:@(\d+(?:\.\d+)?))?$/.exec(s);
  if (!m) throw new Error(`--size: expected WxH or WxH@DPR, found ${s}`);
  return { width: Number(m[1]), height: Number(m[2]), dpr: Number(m[3] || 1), name: s };
});
const throttle = Number(one('--throttle', '1'));
const seconds = Number(one('--seconds', '20'));
const repeat = Number(one('--repeat', '1'));
const query = one('--query', '');

const servers = await Promise.all(builds.map((b) => h.serve(b)));
const chromium = await h.launch(puppeteer);

async function run(server, size) {
  const page = await chromium.browser.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.setViewport({ width: size.width, height: size.height, deviceScaleFactor: size.dpr, isMobile: true, hasTouch: true });
  const cdp = await page.createCDPSession();
  if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await page.goto(`${server.url}index.html?seed=7&autoplay&seconds=${seconds}&stats${query}${process.env.HASH || ""}`, { waitUntil: 'load', timeout: 180000 });
  const game = { page, lines, errors: [] };
  await h.waitRunning(game, 180000);
  await new Promise((r) => setTimeout(r, seconds * 500));
  const buffer = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  const stats = await h.waitJson(game, 'fps', (seconds * throttle + 240) * 1000);
  const scale = lines.filter((l) => l.startsWith('render scale')).pop() || '';
  await page.close();
  return { stats, buffer, scale };
}

const rows = [];
try {
  for (let r = 0; r < repeat; ++r) {
    for (const size of sizes) {
      for (let b = 0; b < builds.length; ++b) {
        const { stats, buffer, scale } = await run(servers[b], size);
        const row = { build: builds[b], size: size.name, throttle, medianFps: +(1000 / stats.p50FrameMs).toFixed(1),
                      meanFps: +stats.fps.toFixed(1), p99FrameMs: stats.p99FrameMs, buffer: buffer.join('x'), scale };
        rows.push(row);
        console.log(JSON.stringify(row));
      }
    }
  }
} finally {
  await chromium.close();
  await Promise.all(servers.map((s) => s.close()));
}
