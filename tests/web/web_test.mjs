// The browser build in Debian's Chromium, headless: the site served on
// 127.0.0.1, the start overlay, the frame rate, the picture, the end by
// itself and by Escape, a missing data file, the 2D-canvas fallback, no
// sound device, and frames of both scenes against the native program's.
//
// KESTREL_SITE: the site folder (scripts/web.sh builds it); KESTREL_NATIVE:
// the native program of the same sources. Run by scripts/web.sh --test.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { chromium } from 'playwright-core';

import { serveSite } from './serve_site.mjs';

const site = path.resolve(process.env.KESTREL_SITE || '../../build-web/site');
const native = process.env.KESTREL_NATIVE || '../../build-web/native/bin/kestrel';

// How many pixels of the browser's frame may differ from the native frame
// rendered with -float=nearest (the browser's rounding). Measured: none.
const kNearestPixelsAllowed = 0;

function findOnPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, name);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {}
  }
  return null;
}

let server;
let browser;
let origin;

before(async () => {
  server = await serveSite(site);
  origin = `http://127.0.0.1:${server.address().port}`;
  const executablePath = process.env.KESTREL_CHROMIUM || findOnPath('chromium');
  assert.ok(executablePath, 'chromium is not on PATH (set KESTREL_CHROMIUM)');
  const args = ['--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({executablePath, headless: true, args});
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page with its errors gathered: console errors and uncaught exceptions.
async function openPage(query, setUp) {
  const page = await browser.newPage({viewport: {width: 800, height: 600}});
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  if (setUp) await setUp(page);
  await page.goto(`${origin}/${query}`);
  return {page, errors};
}

const state = (page) => page.evaluate(() => window.kestrel.state);
const waitForState = (page, states, timeout) =>
  page.waitForFunction((s) => s.includes(window.kestrel.state), states, {timeout, polling: 100});

// Share of the canvas that is not black, from a small copy of it.
const litShare = (page) => page.evaluate(() => {
  const copy = document.createElement('canvas');
  copy.width = 80;
  copy.height = 60;
  const ctx = copy.getContext('2d');
  ctx.drawImage(document.getElementById('picture'), 0, 0, 80, 60);
  const d = ctx.getImageData(0, 0, 80, 60).data;
  let lit = 0;
  for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 30) lit++;
  return lit / (80 * 60);
});

async function frameRate(page, seconds) {
  const first = await page.evaluate(() => [window.kestrel.frame, performance.now()]);
  await page.waitForTimeout(seconds * 1000);
  const last = await page.evaluate(() => [window.kestrel.frame, performance.now()]);
  return (last[0] - first[0]) / ((last[1] - first[1]) / 1000);
}

test('plays from the overlay at 40 frames a second; Escape ends it and it plays again', async () => {
  const {page, errors} = await openPage('?ns&shot=40');
  await waitForState(page, ['ready'], 60000);
  assert.match(await page.textContent('#overlay'), /KESTREL/);
  assert.ok(await page.isVisible('#full-screen'));
  await page.evaluate(() => {
    window.endedEvents = 0;
    window.addEventListener('kestrel:ended', () => window.endedEvents++);
  });

  const shots = [];
  for (const round of [1, 2]) {
    const clicked = Date.now();
    await page.click('#windowed');
    await page.waitForFunction(() => window.kestrel.frame >= 1, null, {timeout: 30000});
    console.log(`round ${round}: first frame ${Date.now() - clicked} ms after the click`);
    assert.equal(await state(page), 'running');
    assert.ok(!(await page.isVisible('#overlay')));
    if (round === 1) {
      // The pace is 40 a second at most; a loaded machine may be slower.
      const rate = await frameRate(page, 3);
      console.log(`${rate.toFixed(1)} frames a second`);
      assert.ok(rate <= 44, `too fast: ${rate} frames a second`);
      assert.ok(rate >= 8, `too slow: ${rate} frames a second`);
      assert.ok(await litShare(page) > 0.05, 'the canvas is blank');
      // A lost WebGL context comes back with the picture.
      await page.evaluate(() => {
        const gl = document.getElementById('picture').getContext('webgl');
        window.loseContext = gl.getExtension('WEBGL_lose_context');
        window.loseContext.loseContext();
      });
      await page.waitForTimeout(300);
      await page.evaluate(() => window.loseContext.restoreContext());
      const frame = await page.evaluate(() => window.kestrel.frame);
      await page.waitForFunction((f) => window.kestrel.frame > f + 10, frame, {timeout: 10000});
      assert.ok(await litShare(page) > 0.05, 'the canvas is blank after the context came back');
    } else {
      await page.waitForFunction(() => window.kestrel.frame > 40, null, {timeout: 20000});
    }
    shots.push(await page.evaluate(() => Array.from(window.kestrel.shots[40].pixels)));
    await page.keyboard.press('Escape');
    await waitForState(page, ['ended'], 10000);
    assert.ok(await page.isVisible('#overlay'));
    assert.ok(await page.isVisible('#windowed'));
    assert.equal(await page.evaluate(() => window.endedEvents), round);
  }
  // With no size asked, the picture is the page's own (800 x 600 here, one
  // device pixel a CSS pixel), and the page says so.
  assert.deepEqual(await page.evaluate(() => window.kestrel.picture), {width: 800, height: 600});
  assert.ok(shots[0].length === 800 * 600 && shots[0].some((p) => p !== 0));
  assert.ok(shots[0].every((p, i) => p === shots[1][i]), 'the second run drew another frame 40');
  assert.deepEqual(errors, []);
  await page.close();
});

// The page's picture of frame N (the query asked for it with shot=N).
async function frameShot(page, frame) {
  const shot = await page.evaluate((n) => {
    const s = window.kestrel.shots[n];
    return {width: s.width, height: s.height, pixels: Array.from(s.pixels)};
  }, frame);
  assert.equal(shot.width, 640);
  assert.equal(shot.height, 480);
  return shot;
}

// The browser's frame N against the native program's frame N rendered with
// -float=nearest: at most kNearestPixelsAllowed pixels may differ.
function assertNativeFrame(shot, frame) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrel-web-'));
  try {
    const png = path.join(dir, 'native.png');
    execFileSync(native, ['-headless', '-w', '-ns', '-float=nearest', `-frames=${frame}`,
                          `-shot=${frame}:${png}`],
                 {cwd: path.dirname(native), stdio: 'ignore'});
    const rgb = execFileSync('ffmpeg', ['-loglevel', 'error', '-i', png, '-f', 'rawvideo',
                                        '-pix_fmt', 'rgb24', '-']);
    assert.equal(rgb.length, 640 * 480 * 3);
    let differ = 0;
    for (let i = 0; i < shot.pixels.length; i++) {
      const p = ((rgb[3 * i] >> 3) << 11) | ((rgb[3 * i + 1] >> 2) << 5) | (rgb[3 * i + 2] >> 3);
      if (p !== shot.pixels[i]) differ++;
    }
    console.log(`frame ${frame}: ${differ} pixels differ from the native -float=nearest frame`);
    assert.ok(differ <= kNearestPixelsAllowed, `${differ} pixels differ`);
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

test('?frames=200 ends by itself, and its frame 200 is the native frame 200', async () => {
  const {page, errors} = await openPage('?ns&resolution=640x480&frames=200&shot=200');
  await waitForState(page, ['ready'], 60000);
  await page.click('#windowed');
  await waitForState(page, ['ended', 'failed'], 120000);
  const status = await page.evaluate(() =>
    ({state: kestrel.state, frame: kestrel.frame, error: kestrel.error}));
  assert.deepEqual(status, {state: 'ended', frame: 200, error: null});
  assertNativeFrame(await frameShot(page, 200), 200);
  assert.deepEqual(errors, []);
  await page.close();
});

// Scene B's faces (blended, lit by moving point lights) through the
// WebAssembly kernels, unpaced.
test('?bench&frames=2500: frame 2500, in scene B, is the native frame 2500', async () => {
  const {page, errors} = await openPage('?ns&resolution=640x480&bench&frames=2500&shot=2500');
  await waitForState(page, ['ready'], 60000);
  await page.click('#windowed');
  await waitForState(page, ['ended', 'failed'], 600000);
  assertNativeFrame(await frameShot(page, 2500), 2500);
  assert.deepEqual(errors, []);
  await page.close();
});

test('without WebGL the 2D canvas shows the picture; without sound a line says so', async () => {
  const {page, errors} = await openPage('?frames=120', (p) => p.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function(kind, options) {
      return /webgl/.test(kind) ? null : getContext.call(this, kind, options);
    };
    delete window.AudioContext;
    delete window.webkitAudioContext;
  }));
  await waitForState(page, ['ready'], 60000);
  await page.click('#full-screen');
  await page.waitForFunction(() => window.kestrel.frame >= 1, null, {timeout: 30000});
  assert.equal(await page.textContent('#notice'), "Couldn't initialize sound device...");
  await waitForState(page, ['ended', 'failed'], 60000);
  assert.equal(await state(page), 'ended');
  assert.equal(await page.evaluate(() => window.kestrel.frame), 120);
  assert.ok(await litShare(page) > 0.05, 'the canvas is blank');
  assert.deepEqual(errors, []);
  await page.close();
});

test('failures are shown on the page: a missing data file, a bad option', async () => {
  const missing = await openPage('?ns', (p) =>
    p.route('**/kestrel.data', (route) => route.fulfill({status: 404, body: ''})));
  await waitForState(missing.page, ['failed'], 60000);
  assert.match(await missing.page.textContent('#error'), /kestrel\.data: HTTP 404/);
  assert.ok(await missing.page.isVisible('#error'));
  assert.ok(!(await missing.page.isVisible('#windowed')));
  await missing.page.close();

  const bad = await openPage('?frames=ten');
  await waitForState(bad.page, ['ready'], 60000);
  await bad.page.click('#windowed');
  await waitForState(bad.page, ['failed'], 30000);
  assert.match(await bad.page.textContent('#error'), /bad option -frames=ten/);
  assert.match(await bad.page.evaluate(() => window.kestrel.error), /-frames=ten/);
  await bad.page.close();

  // A tab draws at most 1920 x 1080 pixels.
  const large = await openPage('?ns&size=2560x1440');
  await waitForState(large.page, ['ready'], 60000);
  await large.page.click('#windowed');
  await waitForState(large.page, ['failed'], 30000);
  assert.match(await large.page.textContent('#error'), /-size=2560x1440: more pixels than/);
  await large.page.close();
});
