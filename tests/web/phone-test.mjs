// SPDX-License-Identifier: MIT
// The browser build as a phone runs it: a 390x844 touch screen at three device pixels to
// the point, where nothing but the player's own touches counts as their activation.
// Every look into the page goes through the DevTools protocol without a user gesture, and
// every touch through Input.dispatchTouchEvent, so the page gets no activation it would
// not get on a phone.
//
//   node tests/web/phone-test.mjs          run the checks (exit 0, 1, or 77: skipped)
import path from 'node:path';
import * as h from './harness.mjs';

const { root, web } = h;

const puppeteer = await h.loadPuppeteer('phone tests');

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

// A page at a phone's size, and the protocol session every look and touch goes through.
async function openPhone(browser, query) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const cdp = await page.createCDPSession();
  await page.goto(server.url + 'index.html' + query, { waitUntil: 'load', timeout: 120000 });
  // Runtime.evaluate gives no user gesture unless asked to (page.evaluate asks).
  const look = async (expression) => {
    const r = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
    return r.result.value;
  };
  // Waits for the expression to hold; `what` says what went wrong (a function: asked at the end).
  const until = async (expression, what, timeout) => {
    const end = Date.now() + timeout;
    for (;;) {
      if (errors.length) throw new Error('page error: ' + errors.join('; '));
      const value = await look(expression);
      if (value) return value;
      if (Date.now() > end) throw new Error(`${typeof what === 'function' ? await what() : what} (after ${timeout / 1000} s)`);
      await sleep(100);
    }
  };
  const tap = async (x, y) => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await sleep(80);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  return { page, cdp, errors, look, until, tap };
}

const audioState = "((Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : '')";

const server = await h.serve(web);
// The autoplay rule of a phone's browser: sound starts only inside a user activation.
const chromium = await h.launch(puppeteer, ['--autoplay-policy=document-user-activation-required']);
try {
  await check('a tap starts the sound, hiding the tab stops it, and coming back starts it again', async () => {
    const phone = await openPhone(chromium.browser, '?seed=26');
    await phone.until("document.getElementById('loading').style.display === 'none'", 'the game did not start', 120000);
    await phone.until(audioState, 'no audio context', 10000);
    await sleep(500);
    expect(!(await phone.look('navigator.userActivation.hasBeenActive')), 'the page had a user activation before any tap');
    const before = await phone.look(audioState);
    expect(before === 'suspended', `before any tap the sound is ${before}, not suspended`);

    // Somewhere on the privacy notice that is no button.
    await phone.tap(195, 300);
    await phone.until(`${audioState} === 'running'`, async () => `after a tap the sound is still ${await phone.look(audioState)}`, 5000);

    // Another tab in front hides this one.
    const other = await chromium.browser.newPage();
    await other.bringToFront();
    await phone.until("document.hidden", 'the page never became hidden', 5000);
    await phone.until(`${audioState} === 'suspended'`, async () => `while hidden the sound is ${await phone.look(audioState)}`, 5000);
    // Suspended, the mixer is not asked for sound: the context's clock stands still.
    const t0 = await phone.look('Module.SDL2.audioContext.currentTime');
    await sleep(600);
    const t1 = await phone.look('Module.SDL2.audioContext.currentTime');
    expect(t1 === t0, `the sound's clock ran on while hidden: ${t0} s, then ${t1} s`);

    await phone.page.bringToFront();
    await phone.until("!document.hidden", 'the page never came back', 5000);
    await phone.until(`${audioState} === 'running'`, async () => `back in front the sound is ${await phone.look(audioState)}`, 5000);
    await other.close();
    await phone.page.close();
  });
} finally {
  await chromium.close();
  await server.close();
}
if (failures.length) {
  console.log(`${failures.length} phone check(s) failed: ${failures.join(', ')}`);
  process.exit(1);
}
