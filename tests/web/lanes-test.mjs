// SPDX-License-Identifier: MIT
// All eight lanes in the picture on a phone: the browser build at 390x844, three device
// pixels to the point, touch, with the insets of a phone's notch and home bar. The track's
// row under the resting ball lies whole inside the picture with sky on either side, and
// the bot's play keeps a margin beside the track all along (the run's minTrackMarginShare).
// Every look and key goes through the DevTools protocol without a user gesture.
//
//   node tests/web/lanes-test.mjs          run the checks (exit 0, 1, or 77: skipped)
import { readFileSync } from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

const { root, web } = h;
// The least margin beside the track, as a share of the picture's width.
const leastMargin = 0.02;

const puppeteer = await h.loadPuppeteer('lane tests');

// The sky's colour, from the scene data the build was made with.
const scene = readFileSync(path.join(root, 'data/scene.toml'), 'utf8');
const sky = (/^background\s*=\s*\[(\d+),\s*(\d+),\s*(\d+)/m.exec(scene) || []).slice(1, 4).map(Number);
if (sky.length !== 3) {
  console.error('no look.background in data/scene.toml');
  process.exit(1);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const failures = [];
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    console.log(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failures.push(name);
    console.log(`FAIL  ${name}: ${e && e.message ? e.message : e}`);
  }
}
function expect(condition, message) { if (!condition) throw new Error(message); }

// A phone-sized page; looks and keys through the protocol, never with a user gesture.
async function openPhone(browser, query) {
  const page = await browser.newPage();
  const errors = [];
  const lines = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => lines.push(m.text()));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const cdp = await page.createCDPSession();
  await page.goto(server.url + 'index.html' + query, { waitUntil: 'load', timeout: 120000 });
  const look = async (expression) => {
    const r = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
    return r.result.value;
  };
  const until = async (expression, what, timeout) => {
    const end = Date.now() + timeout;
    for (;;) {
      if (errors.length) throw new Error('page error: ' + errors.join('; '));
      if (await look(expression)) return;
      if (Date.now() > end) throw new Error(`${what} (after ${timeout / 1000} s)`);
      await sleep(100);
    }
  };
  // Return presses the screen's main control.
  const enter = async () => {
    for (const type of ['keyDown', 'keyUp'])
      await cdp.send('Input.dispatchKeyEvent', { type, key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13,
                                                 nativeVirtualKeyCode: 13 });
  };
  return { page, cdp, errors, lines, look, until, enter };
}

// The picture as the protocol takes it, read back in the page: one row of pixels through
// the ball's centre, and where the ball is.
async function ballRow(phone) {
  const shot = await phone.cdp.send('Page.captureScreenshot', { format: 'png' });
  return phone.page.evaluate(async (data, skyColour) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const at = (x, y) => 4 * (y * c.width + x);
    // The ball: the white pixels of the picture's lower two thirds.
    let sumY = 0, count = 0;
    for (let y = Math.floor(c.height / 3); y < c.height; y += 2)
      for (let x = 0; x < c.width; x += 2) {
        const i = at(x, y);
        if (px[i] > 215 && px[i + 1] > 215 && px[i + 2] > 215) { sumY += y; ++count; }
      }
    if (count === 0) return { width: c.width, ball: false };
    const y = Math.round(sumY / count);
    const isSky = (x) => {
      const i = at(x, y);
      return Math.abs(px[i] - skyColour[0]) + Math.abs(px[i + 1] - skyColour[1]) + Math.abs(px[i + 2] - skyColour[2]) <= 30;
    };
    let left = 0;
    while (left < c.width && isSky(left)) ++left;
    let right = c.width - 1;
    while (right >= 0 && isSky(right)) --right;
    let skyBetween = 0;
    for (let x = left; x <= right; ++x) if (isSky(x)) ++skyBetween;
    return { width: c.width, height: c.height, ball: true, y, left, right, skyBetween };
  }, shot.data, sky);
}

const server = await h.serve(web);
const chromium = await h.launch(puppeteer);
try {
  await check('the row under the resting ball lies whole in the picture, sky on either side', async () => {
    const phone = await openPhone(chromium.browser, '?seed=1&safe-area=47,0,34,0');
    await phone.until("document.getElementById('loading').style.display === 'none'", 'the game did not start', 120000);
    await sleep(800);
    await phone.enter();  // the privacy notice's OK
    await sleep(800);
    await phone.enter();  // the start button
    await sleep(1500);
    const row = await ballRow(phone);
    expect(row.ball, 'no ball in the picture');
    const margins = [row.left / row.width, (row.width - 1 - row.right) / row.width];
    console.log(`      ball at y ${row.y} of ${row.height}; track from x ${row.left} to ${row.right} of ${row.width}; ` +
                `margins ${margins.map((m) => (100 * m).toFixed(1) + ' %').join(', ')}`);
    expect(margins[0] >= leastMargin && margins[1] >= leastMargin,
           `the track's row reaches within ${margins.map((m) => (100 * m).toFixed(1)).join(' % and ')} % of the edges`);
    expect(row.skyBetween <= 0.02 * (row.right - row.left), `${row.skyBetween} pixels of sky inside the track's row`);
    await phone.page.close();
  });

  await check(`the bot's play keeps at least ${100 * leastMargin} % of the width beside the track`, async () => {
    const phone = await openPhone(chromium.browser, '?seed=7&autoplay&seconds=10&stats');
    await phone.until("document.getElementById('loading').style.display === 'none'", 'the game did not start', 120000);
    const end = Date.now() + 240000;
    let stats = null;
    while (!stats) {
      for (const l of phone.lines)
        if (l.startsWith('{') && l.includes('"minTrackMarginShare"')) { try { stats = JSON.parse(l); } catch { /* not ours */ } }
      if (phone.errors.length) throw new Error('page error: ' + phone.errors.join('; '));
      if (!stats && Date.now() > end) throw new Error('no statistics in the console');
      await sleep(200);
    }
    // (How late hazards and turns came into sight is not asked here: the page's frames are
    // as slow as the software renderer makes them, and the sight is sampled every other one.)
    console.log('      ' + JSON.stringify({ minTrackMarginShare: stats.minTrackMarginShare, score: stats.score, fps: stats.fps }));
    expect(stats.score > 0, `the bot did not play: ${JSON.stringify(stats)}`);
    expect(stats.minTrackMarginShare >= leastMargin, `the margin came down to ${stats.minTrackMarginShare}`);
    await phone.page.close();
  });
} finally {
  await chromium.close();
  await server.close();
}
if (failures.length) {
  console.log(`${failures.length} lane check(s) failed: ${failures.join(', ')}`);
  process.exit(1);
}
