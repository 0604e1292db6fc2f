// SPDX-License-Identifier: MIT
// The browser build in Debian's headless Chromium: the page loads and shows the scene,
// touch play scores, the bot plays above a frame-rate floor, the saves survive a reload.
// The page checks run at a portrait desktop page and at a phone (see harness.mjs), with no
// user activation but what the touches themselves give. At the phone the page also says
// what stops the game (a bad URL parameter, storage refused), is installable with its
// manifest and icons, plays offline after one visit, and keeps a save made as it goes away.
//
//   node tests/web/browser-test.mjs                      run the checks (exit 0, 1, or 77: skipped)
//   node tests/web/browser-test.mjs --pictures DIR       also write start-screen, play and game-over PNGs
//   node tests/web/browser-test.mjs --fps SECONDS        only measure the bot's frame rate for that long
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { cp, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import * as h from './harness.mjs';

const { root, web } = h;

// The lowest frame rate the bot may play at in software-drawn headless Chromium. Kept low
// on purpose: a loaded two-core machine must pass; a page stuck on a frame must not.
const fpsFloor = 8;
// Where the buttons are on each page size (the privacy notice's OK; the start screen's play
// button is pressed by its key, Enter), and a place to hold a finger that is no button.
const spots = {
  portrait: { ok: [270, 670], hold: [270, 820], skip: [270, 698] },  // skip: the second chance's Skip
  // settings: the start screen's gear; fullscreen: the settings panel's full-screen switch;
  // privacy: the privacy notice's policy button.
  phone: { ok: [195, 559], hold: [195, 700], settings: [47, 790], fullscreen: [294, 505], privacy: [195, 490] },
};

const args = process.argv.slice(2);
const pictures = args.includes('--pictures') ? args[args.indexOf('--pictures') + 1] : null;
const fpsOnly = args.includes('--fps') ? Number(args[args.indexOf('--fps') + 1]) : null;

const puppeteer = await h.loadPuppeteer('browser tests');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const failures = [];
// BRICKROLL_BROWSER_CHECKS=WORDS runs only the checks whose names have those words.
const only = process.env.BRICKROLL_BROWSER_CHECKS ? new RegExp(process.env.BRICKROLL_BROWSER_CHECKS) : null;
async function check(name, body) {
  if (only && !only.test(name)) return;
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

// What a screenshot shows, measured in the page itself: the share of pixels that are not
// the sky's colour, and the number of distinct colours (a blank or one-colour canvas has few).
async function looks(game) {
  const png = await game.page.screenshot({ encoding: 'base64' });
  return game.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let notSky = 0;
    for (let i = 0; i < px.length; i += 4) {
      colours.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
      if (Math.abs(px[i] - 32) + Math.abs(px[i + 1] - 38) + Math.abs(px[i + 2] - 66) > 40) ++notSky;
    }
    return { colours: colours.size, notSky: notSky / (px.length / 4) };
  }, png);
}

async function saveCount(game) { return game.evaluate(() => window.savesWritten || 0); }
async function countSaves(game) {
  await game.evaluate(() => { window.savesWritten = 0; Module.onSavesWritten = () => { window.savesWritten++; }; });
}
async function readPrefs(game) {
  return game.evaluate(() => {
    try { return new TextDecoder().decode(Module.FS.readFile('/libsdl/Brickroll/Brickroll/prefs.toml')); } catch { return ''; }
  });
}

const server = await h.serve(web);
const chromium = await h.launch(puppeteer);
try {
  if (fpsOnly) {
    const game = await h.openGame(chromium.browser, server.url, `?seed=7&autoplay&seconds=${fpsOnly}&stats`);
    await h.waitRunning(game);
    console.log(JSON.stringify(await h.waitJson(game, 'fps', (fpsOnly + 120) * 1000)));
    process.exit(0);
  }

  for (const viewport of [h.viewports.portrait, h.viewports.phone]) {
    // Each page size is a first visit of its own: a site of its own, whose saves start empty.
    const site = viewport === h.viewports.portrait ? server : await h.serve(web);
    const at = spots[viewport.name];
    const where = `(${viewport.name}, ${viewport.width}x${viewport.height})`;
    // Pictures are of the portrait page; the phone's carry its name.
    const picture = (name) => path.join(pictures, viewport === h.viewports.portrait ? `${name}.png` : `${name}-${viewport.name}.png`);

    await check(`the page loads and shows the scene under the privacy notice ${where}`, async () => {
      const game = await h.openGame(chromium.browser, site.url, '?seed=26', { viewport });
      await h.waitRunning(game);
      await sleep(1500);
      const seen = await looks(game);
      expect(game.errors.length === 0, 'page errors: ' + game.errors.join('; '));
      expect(seen.colours >= 24, `only ${seen.colours} colours on the screen`);
      expect(seen.notSky > 0.3, `${Math.round(seen.notSky * 100)}% of the screen is not sky`);
      await game.page.close();
    });

    await check(`touch play scores, and the saves survive a reload ${where}`, async () => {
      const game = await h.openGame(chromium.browser, site.url, '?seed=26&seconds=9&stats', { viewport });
      await h.waitRunning(game);
      // The check before ran on the same site and may have saved a visit of its own.
      const before = await readPrefs(game);
      await countSaves(game);
      await sleep(800);
      await game.tap(...at.ok);  // privacy notice (shown until answered once): its answer is saved
      await sleep(700);
      if (pictures) await game.page.screenshot({ path: picture('browser-start-screen') });
      await game.key('Enter');  // the start screen's main button, wherever the layout puts it
      await sleep(800);
      await game.touchStart(...at.hold);
      await sleep(1800);
      if (pictures) await game.page.screenshot({ path: picture('browser-play') });
      let rolling = await looks(game);
      if (rolling.colours < 24) {
        // One blank frame (seen while the drawing size steps down) is told, and looked at again.
        console.log(`      a blank frame while rolling (${rolling.colours} colours); looking again`);
        await sleep(300);
        rolling = await looks(game);
      }
      await game.touchEnd();
      // Leaving the page (its window loses focus) ends an app session, which is counted.
      await game.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
      const stats = await h.waitJson(game, 'score', 120000);
      expect(stats.score > 0, `no score from holding a finger: ${JSON.stringify(stats)}`);
      expect(rolling.colours >= 24, `only ${rolling.colours} colours while rolling`);
      const saved = await readPrefs(game);
      expect(/DontShowPPPopup = 1/.test(saved), `the privacy answer is not in the saves: ${saved}`);
      for (let i = 0; i < 50 && (await saveCount(game)) === 0; ++i) await sleep(100);
      expect((await saveCount(game)) > 0, 'the saves were never written to the browser');

      await game.page.reload({ waitUntil: 'load', timeout: 120000 });
      await h.waitRunning(game);
      await sleep(500);
      const again = await readPrefs(game);
      expect(/DontShowPPPopup = 1/.test(again), `after a reload the saves are: ${JSON.stringify(again)}`);
      const visit = (text) => Number((/SessionIndex = (\d+)/.exec(text) || [0, 1])[1]);
      expect(visit(saved) === visit(before) + 1 && visit(again) === visit(saved),
             `the next visit is not counted: ${JSON.stringify(before)}, then ${JSON.stringify(saved)}, then ${JSON.stringify(again)}`);
      await game.page.close();
    });
    if (site !== server) await site.close();
  }

  await check(`the bot plays above ${fpsFloor} frames a second and the stats come as one line, and never vibrates untouched`, async () => {
    // The browser refuses vibration before the player's first touch: the bot's attract
    // mode must not ask for it at every row.
    const game = await h.openGame(chromium.browser, server.url, '?seed=7&autoplay&seconds=12&stats', { beforeLoad: (page) =>
      page.evaluateOnNewDocument(() => {
        window.vibrations = 0;
        if (navigator.vibrate) { const vibrate = navigator.vibrate.bind(navigator); navigator.vibrate = (ms) => { ++window.vibrations; return vibrate(ms); }; }
      }) });
    await h.waitRunning(game);
    const stats = await h.waitJson(game, 'fps', 240000);
    console.log('      ' + JSON.stringify({ fps: stats.fps, p50FrameMs: stats.p50FrameMs, p99FrameMs: stats.p99FrameMs,
                                            frames: stats.frames, score: stats.score }));
    expect(stats.fps > fpsFloor, `${stats.fps} fps`);
    expect(stats.seconds >= 12, `stopped after ${stats.seconds} s of game`);
    const vibrations = await game.evaluate(() => window.vibrations);
    expect(vibrations === 0, `${vibrations} vibrations asked for before any touch`);
    await game.page.close();
  });

  // What the page says for itself, at a phone. Each check that keeps something in the
  // browser (saves, the offline copy) has a server of its own: a site of its own.
  const phone = { viewport: h.viewports.phone };

  await check('a bad URL parameter is told on the page, and the game does not start (phone)', async () => {
    const cases = [
      { query: '?seed=abc', says: /--seed.*'abc'/, why: 'a value the game refuses' },
      { query: '?seed=7&nonsense=1', says: /nonsense/, why: 'no option of the game' },
      { query: '?Seed=7', says: /"Seed"/, why: 'no name an option can have' },
    ];
    for (const c of cases) {
      const game = await h.openGame(chromium.browser, server.url, c.query, phone);
      const said = await h.waitPageSays(game, (s) => s.message, `no message for ${c.query} (${c.why})`);
      const words = said.message.text + ' ' + said.message.detail;
      expect(said.message.title === 'CANNOT START', `${c.query}: the message is ${JSON.stringify(said.message)}`);
      expect(c.says.test(words), `${c.query} (${c.why}): the message does not name it: ${JSON.stringify(said.message)}`);
      expect(new URL(said.message.href).search === '', `${c.query}: its button leads to ${said.message.href}`);
      expect(!said.running, `${c.query}: the game runs all the same`);
      expect(game.errors.length === 0, `${c.query}: page errors: ${game.errors.join('; ')}`);
      await game.page.close();
    }
  });

  await check('the manifest names the game, portrait, with its icons, favicon and apple-touch-icon (phone)', async () => {
    const game = await h.openGame(chromium.browser, server.url, '?seed=7', phone);
    const { errors, data } = await game.cdp.send('Page.getAppManifest');
    expect(data, 'the page has no manifest');
    expect(errors.length === 0, 'the manifest has errors: ' + JSON.stringify(errors));
    const manifest = JSON.parse(data);
    const theme = await game.evaluate(() => document.querySelector('meta[name=theme-color]').content);
    expect(manifest.name === 'Brickroll' && manifest.orientation === 'portrait' && manifest.theme_color === theme,
           `the manifest says ${JSON.stringify({ name: manifest.name, orientation: manifest.orientation, theme: manifest.theme_color })}`);
    const icons = manifest.icons || [];
    const has = (size, purpose) => icons.some((i) => i.sizes === size && (i.purpose || 'any').split(' ').includes(purpose));
    expect(has('192x192', 'any') && has('512x512', 'any') && icons.some((i) => /maskable/.test(i.purpose || '')),
           'the icons are ' + JSON.stringify(icons));
    // Every picture the manifest and the page name is there, at the size it is said to be.
    const pictures = icons.map((i) => ({ href: i.src, sizes: i.sizes }));
    pictures.push(...await game.evaluate(() => [...document.querySelectorAll('link[rel~=icon], link[rel=apple-touch-icon]')]
      .map((l) => ({ href: l.getAttribute('href'), sizes: l.getAttribute('sizes') || '180x180' }))));
    for (const picture of pictures) {
      const got = await game.evaluate(async (href) => {
        const r = await fetch(href, { cache: 'no-store' });
        if (!r.ok) return `${r.status}`;
        const image = await createImageBitmap(await r.blob());
        return `${image.width}x${image.height}`;
      }, picture.href);
      expect(got === picture.sizes, `${picture.href}: ${got}, said to be ${picture.sizes}`);
    }
    await game.page.close();
  });

  await check('after one visit a reload while offline plays the game, and the page can be installed (phone)', async () => {
    const site = await h.serve(web);
    try {
      const game = await h.openGame(chromium.browser, site.url, '?seed=26', phone);
      await h.waitRunning(game);
      const kept = await game.evaluate(async () => {
        for (let i = 0; i < 150 && !navigator.serviceWorker.controller; ++i) await new Promise((r) => setTimeout(r, 100));
        return { controlled: !!navigator.serviceWorker.controller, caches: await caches.keys() };
      });
      expect(kept.controlled && kept.caches.length === 1, 'no service worker keeps the game: ' + JSON.stringify(kept));
      const { installabilityErrors } = await game.cdp.send('Page.getInstallabilityErrors');
      expect(installabilityErrors.length === 0, 'the page cannot be installed: ' + JSON.stringify(installabilityErrors));
      await site.close();
      const asked = site.requests.length;
      await game.page.reload({ waitUntil: 'load', timeout: 60000 });
      await h.waitRunning(game);
      await sleep(1500);
      const seen = await looks(game);
      expect(seen.colours >= 24 && seen.notSky > 0.3, `offline the screen shows ${JSON.stringify(seen)}`);
      expect(game.errors.length === 0, 'page errors: ' + game.errors.join('; '));
      expect(site.requests.length === asked, 'the server was asked again: ' + site.requests.slice(asked).join(' '));
      await game.page.close();
    } finally {
      await site.close();
    }
  });

  await check('a new build is taken whole at the next visit, and a page never mixes two builds (phone)', async () => {
    // The site as built, then built again with one change: a new version of the page.
    const folder = await mkdtemp(path.join(tmpdir(), 'brickroll-site-'));
    const sources = await mkdtemp(path.join(tmpdir(), 'brickroll-page-'));
    const site = await h.serve(folder);
    try {
      for (const name of readFileSync(path.join(web, 'files.txt'), 'utf8').split('\n').filter(Boolean))
        await cp(path.join(web, name), path.join(folder, name));
      const game = await h.openGame(chromium.browser, site.url, '?seed=26', phone);
      await h.waitRunning(game);
      const first = await game.evaluate(async () => {
        for (let i = 0; i < 150 && !navigator.serviceWorker.controller; ++i) await new Promise((r) => setTimeout(r, 100));
        return navigator.serviceWorker.controller ? brickrollBuild.version : '';
      });
      expect(first, 'no service worker keeps the first build');
      await cp(path.join(root, 'src/platform/web'), sources, { recursive: true });
      writeFileSync(path.join(sources, 'privacy.html'), readFileSync(path.join(sources, 'privacy.html'), 'utf8') + '<!-- again -->\n');
      execFileSync(path.join(root, 'scripts/web-page'), [sources, folder], { stdio: 'ignore' });
      const asked = site.requests.length;
      await game.page.reload({ waitUntil: 'load', timeout: 60000 });
      await h.waitRunning(game);
      const second = await game.evaluate(() => brickrollBuild.version);
      expect(second !== first, 'the next visit still shows the first build ' + first);
      const files = site.requests.slice(asked).filter((r) => /^\/index\.(js|wasm|data)$/.test(r));
      expect(files.length === 3, 'the new build\'s files were not all fetched: ' + site.requests.slice(asked).join(' '));
      // Offline, a whole build plays from what was kept: the one kept until the new worker
      // has taken over, or the new one.
      await site.close();
      await game.page.reload({ waitUntil: 'load', timeout: 60000 });
      await h.waitRunning(game);
      const offline = await game.evaluate(() => brickrollBuild.version);
      expect(offline === first || offline === second, 'offline the page is build ' + offline);
      expect(game.errors.length === 0, 'page errors: ' + game.errors.join('; '));
      await game.page.close();
    } finally {
      await site.close();
      await rm(folder, { recursive: true, force: true });
      await rm(sources, { recursive: true, force: true });
    }
  });

  await check('storage the browser will not give is told on the page, and the game plays on (phone)', async () => {
    // No IndexedDB at all: the game starts and says its saves are off.
    {
      const site = await h.serve(web);
      const game = await h.openGame(chromium.browser, site.url, '?seed=7', { ...phone, beforeLoad: (page) =>
        page.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { get: () => undefined, configurable: true })) });
      await h.waitRunning(game);
      const said = await h.waitPageSays(game, (s) => s.notice, 'no notice without IndexedDB');
      expect(/SAVES ARE OFF/.test(said.notice) && /no storage/.test(said.notice), 'the notice says ' + said.notice);
      expect(game.errors.length === 0, 'page errors: ' + game.errors.join('; '));
      await game.page.close();
      await site.close();
    }
    // Storage full: the write is refused and said; once there is room, the next write lands.
    {
      const site = await h.serve(web);
      const origin = new URL(site.url).origin;
      const game = await h.openGame(chromium.browser, site.url, '?seed=7', { ...phone, beforeLoad: (page, cdp) =>
        cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 }) });
      await h.waitRunning(game);
      await game.evaluate(() => { window.writes = []; Module.onSavesWritten = (ok) => window.writes.push(ok); });
      await sleep(500);
      await game.tap(...spots.phone.ok);  // the privacy answer is saved
      const said = await h.waitPageSays(game, (s) => s.notice, 'no notice with the storage full');
      expect(/full/.test(said.notice), 'the notice says ' + said.notice);
      expect((await game.evaluate(() => window.writes)).join() === 'false', 'writes: ' + await game.evaluate(() => window.writes));
      await game.cdp.send('Storage.overrideQuotaForOrigin', { origin });
      await game.evaluate(() => Module.brickrollPersist());
      await h.waitPageSays(game, (s) => !s.notice, 'the notice stays once the saves are written');
      expect((await game.evaluate(() => window.writes)).join() === 'false,true', 'writes: ' + await game.evaluate(() => window.writes));
      await game.page.close();
      await site.close();
    }
  });

  await check('what the game saves as the page goes away is there at the next visit (phone)', async () => {
    const site = await h.serve(web);
    try {
      const game = await h.openGame(chromium.browser, site.url, '?seed=7', phone);
      await h.waitRunning(game);
      await sleep(500);
      await game.tap(...spots.phone.ok);  // the privacy answer, saved; closing the page saves the visit
      for (let i = 0; i < 200 && !/DontShowPPPopup = 1/.test(await readPrefs(game)); ++i) await sleep(10);
      await game.page.close();
      const next = await h.openGame(chromium.browser, site.url, '?seed=7', phone);
      await h.waitRunning(next);
      const saved = await readPrefs(next);
      expect(/DontShowPPPopup = 1/.test(saved) && /SessionIndex = \d+/.test(saved), `the next visit reads ${JSON.stringify(saved)}`);
      await next.page.close();
    } finally {
      await site.close();
    }
  });

  await check('the browser conventions: full screen follows the page, reduced motion from the system, the privacy page (phone)', async () => {
    const site = await h.serve(web);
    try {
      // The system asks for less motion: the first visit starts with reduced motion on.
      const game = await h.openGame(chromium.browser, site.url, '?seed=7', { ...phone, beforeLoad: (page) =>
        page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]) });
      await h.waitRunning(game);
      await sleep(500);
      expect(/IsReducedMotionOn = 1/.test(await readPrefs(game)), 'reduced motion is off: ' + await readPrefs(game));
      // The privacy policy opens the page that ships with the game.
      const opened = new Promise((resolve) => chromium.browser.once('targetcreated', resolve));
      await game.tap(...spots.phone.privacy);
      const target = await Promise.race([opened, sleep(5000).then(() => null)]);
      expect(target && new URL(target.url()).pathname === '/privacy.html', 'the privacy policy opened ' + (target && target.url()));
      const policy = await target.page();
      await policy.waitForSelector('h1', { timeout: 20000 });
      expect(/PRIVACY/.test(await policy.$eval('h1', (e) => e.textContent)), 'the privacy page has no title');
      await policy.close();
      // Full screen by the switch, as the tap's own activation allows; left by the browser
      // (its Esc), the switch and the setting follow.
      await game.tap(...spots.phone.ok);
      await sleep(600);
      await game.tap(...spots.phone.settings);
      await sleep(700);
      await game.tap(...spots.phone.fullscreen);
      for (let i = 0; i < 30 && !/IsFullscreenOn = 1/.test(await readPrefs(game)); ++i) await sleep(100);
      expect(await game.evaluate(() => !!document.fullscreenElement), 'the switch did not put the page in full screen');
      expect(/IsFullscreenOn = 1/.test(await readPrefs(game)), 'full screen is not kept: ' + await readPrefs(game));
      await game.evaluate(() => document.exitFullscreen());
      for (let i = 0; i < 30 && !/IsFullscreenOn = 0/.test(await readPrefs(game)); ++i) await sleep(100);
      expect(/IsFullscreenOn = 0/.test(await readPrefs(game)), 'left full screen, the setting stays: ' + await readPrefs(game));
      expect(game.errors.length === 0, 'page errors: ' + game.errors.join('; '));
      await game.page.close();
    } finally {
      await site.close();
    }
  });

  if (pictures) {
    await check('a game-over picture', async () => {
      // A visit that has answered the privacy notice and seen the tutorial, which takes the
      // game-over screen's place on early levels.
      const game = await h.openGame(chromium.browser, server.url, '?seed=26');
      await h.waitRunning(game);
      await countSaves(game);
      await game.evaluate(() => {
        Module.FS.writeFile('/libsdl/Brickroll/Brickroll/prefs.toml', 'DontShowPPPopup = 1\nShouldSkip = 1\n');
        Module.brickrollPersist();
      });
      for (let i = 0; i < 50 && (await saveCount(game)) === 0; ++i) await sleep(100);
      await game.page.reload({ waitUntil: 'load', timeout: 120000 });
      await h.waitRunning(game);
      await sleep(1000);
      await game.key('Enter');
      await sleep(800);
      // Held on through every turn: the ball meets a black brick; the second chance is turned down.
      await game.touchStart(...spots.portrait.hold);
      await sleep(9000);
      await game.touchEnd();
      for (let i = 0; i < 4; ++i) {
        await sleep(700);
        await game.tap(...spots.portrait.skip);
      }
      await sleep(2000);
      await game.page.screenshot({ path: path.join(pictures, 'browser-game-over.png') });
      await game.page.close();
    });
  }
} finally {
  await chromium.close();
  await server.close();
}
if (failures.length) {
  console.log(`${failures.length} browser check(s) failed: ${failures.join(', ')}`);
  process.exit(1);
}
