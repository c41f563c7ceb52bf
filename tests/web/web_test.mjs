// The browser build in Debian's Chromium, headless: the site served on
// 127.0.0.1, the start overlay, the frame rate, the picture, the end by
// itself and by Escape, a missing data file, the 2D-canvas fallback, no
// sound device, and frames of both scenes against the native program's;
// picture and music in step across a hidden page, a pause and a throttled
// CPU; full screen during a run; a phone's taps; the load's progress, checks
// and stalls.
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
let gzipServer;
let browser;
let origin;
let gzipOrigin;

before(async () => {
  server = await serveSite(site);
  origin = `http://127.0.0.1:${server.address().port}`;
  gzipServer = await serveSite(site, {gzip: true});
  gzipOrigin = `http://127.0.0.1:${gzipServer.address().port}`;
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
  gzipServer?.close();
});

// A page with its errors gathered: console errors and uncaught exceptions.
// `options`: the browser context's (a phone's viewport and touch) and `at`,
// the server's origin.
async function openPage(query, setUp, {at = origin, ...contextOptions} = {}) {
  const context = await browser.newContext({viewport: {width: 800, height: 600}, ...contextOptions});
  const page = await context.newPage();
  page.on('close', () => context.close());
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  if (setUp) await setUp(page);
  await page.goto(`${at}/${query}`);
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
  assert.equal(await page.textContent('#notice-text'), "Couldn't initialize sound device...");
  await waitForState(page, ['ended', 'failed'], 60000);
  assert.equal(await state(page), 'ended');
  assert.equal(await page.evaluate(() => window.kestrel.frame), 120);
  assert.ok(await litShare(page) > 0.05, 'the canvas is blank');
  assert.deepEqual(errors, []);
  await page.close();
});

test('failures are shown on the page: a missing data file, a bad option', async () => {
  const missing = await openPage('?ns', (p) =>
    p.route('**/kestrel.*.data*', (route) => route.fulfill({status: 404, body: ''})));
  await waitForState(missing.page, ['failed'], 60000);
  assert.match(await missing.page.textContent('#error'), /kestrel\.\w+\.data(\.gz)?: HTTP 404/);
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

// How far the music is ahead of the picture, in seconds: its position
// against the mark of the frame on the screen (frame n from 1 shows at
// (n - 1) x 25 ms of the run).
const musicLead = (page) => page.evaluate(() => {
  const music = window.kestrel.musicSeconds();
  return music === null ? null : music - (window.kestrel.frame - 1) * 0.025;
});

// Samples the music's lead every 250 ms for `seconds`; returns the worst.
async function worstLead(page, seconds) {
  let worst = 0;
  for (let t = 0; t < seconds * 4; t++) {
    await page.waitForTimeout(250);
    const lead = await musicLead(page);
    assert.notEqual(lead, null, 'no music is playing');
    if (Math.abs(lead) > Math.abs(worst)) worst = lead;
  }
  return worst;
}

async function startWithMusic(query, options) {
  const opened = await openPage(query, null, options);
  await waitForState(opened.page, ['ready'], 60000);
  await opened.page.click('#windowed');
  await opened.page.waitForFunction(() => window.kestrel.musicSeconds() !== null, null, {timeout: 30000});
  return opened;
}

const kInStepS = 0.1;

// The control bar fades out rather than leaving the layout.
const controlsShown = (page) => page.evaluate(() => !document.getElementById('controls').hidden);

test('picture and music stay in step: hidden, covered, paused, and on a CPU throttled 4x', async () => {
  const {page, errors} = await startWithMusic('?frames=1200');
  console.log(`music lead at the start: ${(await worstLead(page, 1)).toFixed(3)} s`);

  // Hidden (as a minimised window or another tab says it): both stop, and go on together.
  const before = await page.evaluate(() => [window.kestrel.frame, window.kestrel.musicSeconds()]);
  await page.evaluate(() => {
    window.fakeHidden = (hidden) => {
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => hidden ? 'hidden' : 'visible'});
      document.dispatchEvent(new Event('visibilitychange'));
    };
    window.fakeHidden(true);
  });
  await page.waitForTimeout(2000);
  const hidden = await page.evaluate(() => [window.kestrel.frame, window.kestrel.musicSeconds()]);
  assert.ok(hidden[0] - before[0] <= 2, `the picture went on while hidden: ${before} -> ${hidden}`);
  assert.ok(hidden[1] - before[1] < 0.1, `the music went on while hidden: ${before} -> ${hidden}`);
  await page.evaluate(() => window.fakeHidden(false));
  const afterHidden = await worstLead(page, 1.5);
  console.log(`music lead after 2 s hidden: ${afterHidden.toFixed(3)} s`);
  assert.ok(Math.abs(afterHidden) < kInStepS, `after hiding the music leads by ${afterHidden} s`);

  // Covered by another tab: the page still says it is visible but gets no animation frames.
  const other = await page.context().newPage();
  await other.bringToFront();
  await page.waitForTimeout(2000);
  await page.bringToFront();
  await other.close();
  const afterCovered = await worstLead(page, 1.5);
  console.log(`music lead after 2 s covered: ${afterCovered.toFixed(3)} s`);
  assert.ok(Math.abs(afterCovered) < kInStepS, `after covering the music leads by ${afterCovered} s`);

  // Paused with Space, then the control bar's button.
  await page.keyboard.press('Space');
  const paused = await page.evaluate(() => [window.kestrel.frame, window.kestrel.musicSeconds()]);
  await page.waitForTimeout(1000);
  const still = await page.evaluate(() => [window.kestrel.frame, window.kestrel.musicSeconds()]);
  assert.ok(still[0] - paused[0] <= 1 && still[1] - paused[1] < 0.05, `paused, yet ${paused} -> ${still}`);
  await page.mouse.move(400, 300);
  await page.mouse.move(420, 310);
  assert.equal(await page.textContent('#pause'), 'Resume');
  await page.click('#pause');
  const afterPause = await worstLead(page, 1);
  assert.ok(Math.abs(afterPause) < kInStepS, `after the pause the music leads by ${afterPause} s`);

  // A phone-like CPU.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  const frame = await page.evaluate(() => window.kestrel.frame);
  const throttled = await worstLead(page, 6);
  const rate = (await page.evaluate(() => window.kestrel.frame) - frame) / 6;
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
  console.log(`throttled 4x: ${rate.toFixed(1)} frames a second, worst music lead ${throttled.toFixed(3)} s`);
  assert.ok(Math.abs(throttled) < kInStepS, `throttled, the music leads by ${throttled} s`);
  assert.deepEqual(errors, []);
  await page.close();
});

test('full screen at any time: F, a double-click and the control bar; leaving it plays on', async () => {
  const {page, errors} = await openPage('?ns&frames=2000');
  await waitForState(page, ['ready'], 60000);
  assert.equal(await page.textContent('#progress'), 'Click to start');
  await page.click('#windowed');
  await page.waitForFunction(() => window.kestrel.frame >= 10, null, {timeout: 30000});
  const fullScreen = () => page.evaluate(() => !!document.fullscreenElement);
  await page.keyboard.press('f');
  await page.waitForFunction(() => !!document.fullscreenElement, null, {timeout: 5000});
  await page.keyboard.press('f');
  await page.waitForFunction(() => !document.fullscreenElement, null, {timeout: 5000});
  await page.dblclick('#picture');
  await page.waitForFunction(() => !!document.fullscreenElement, null, {timeout: 5000});
  await page.mouse.move(300, 300);
  await page.mouse.move(320, 320);
  assert.ok(await controlsShown(page));
  assert.equal(await page.textContent('#full-screen-toggle'), 'Window');
  await page.click('#full-screen-toggle');
  await page.waitForFunction(() => !document.fullscreenElement, null, {timeout: 5000});
  assert.equal(await fullScreen(), false);
  const frame = await page.evaluate(() => window.kestrel.frame);
  await page.waitForFunction((f) => window.kestrel.frame > f + 10, frame, {timeout: 10000});
  assert.equal(await state(page), 'running');
  // Escape stops a paused run too.
  await page.keyboard.press('Space');
  await page.keyboard.press('Escape');
  await waitForState(page, ['ended'], 10000);
  assert.equal(await page.textContent('#progress'), 'Stopped. Play again?');
  assert.deepEqual(errors, []);
  await page.close();
});

test('on a phone: "Tap to start", a tap shows the controls, Stop ends with "Stopped"', async () => {
  const {page, errors} = await openPage('?ns', null,
                                        {viewport: {width: 390, height: 844}, isMobile: true, hasTouch: true});
  await waitForState(page, ['ready'], 60000);
  assert.equal(await page.textContent('#progress'), 'Tap to start');
  await page.tap('#windowed');
  await page.waitForFunction(() => window.kestrel.frame >= 10, null, {timeout: 30000});
  assert.ok(!(await controlsShown(page)));
  await page.tap('#picture');
  assert.ok(await controlsShown(page));
  const box = await page.locator('#stop').boundingBox();
  assert.ok(box.width >= 40 && box.height >= 40, `the Stop button is too small to tap: ${JSON.stringify(box)}`);
  await page.tap('#stop');
  await waitForState(page, ['ended'], 10000);
  assert.equal(await page.textContent('#progress'), 'Stopped. Play again?');
  assert.equal(await page.evaluate(() => window.kestrel.ending), 'stopped');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the end: "The end" with the credits; a context that stays lost says so and offers a reload', async () => {
  const {page, errors} = await openPage('?ns&frames=80');
  await waitForState(page, ['ready'], 60000);
  await page.click('#windowed');
  await waitForState(page, ['ended'], 30000);
  assert.equal(await page.textContent('#progress'), 'The end. Play again?');
  assert.match(await page.textContent('#credits'), /^\w+: .+ · \w+: .+ · \w+: .+$/);
  assert.ok(await page.isVisible('#credits'));
  assert.ok(!(await page.isVisible('#site-link')), 'a link shows though the site sets none');

  await page.click('#windowed');
  await page.waitForFunction(() => window.kestrel.frame >= 5, null, {timeout: 30000});
  await page.evaluate(() => {
    const gl = document.getElementById('picture').getContext('webgl');
    gl.getExtension('WEBGL_lose_context').loseContext();
  });
  await page.waitForFunction(() => /did not come back/.test(document.getElementById('notice').textContent),
                             null, {timeout: 10000});
  assert.ok(await page.isVisible('#reload'));
  await waitForState(page, ['ended'], 30000);
  await page.click('#windowed');
  await waitForState(page, ['failed'], 10000);
  assert.match(await page.textContent('#error'), /graphics context was lost/);
  assert.equal(await page.textContent('#retry'), 'Reload');
  assert.deepEqual(errors.filter((e) => !/graphics context was lost/.test(e)), []);
  await page.close();
});

// The site's files as the page lists them: {js, wasm, data, fonts}, each
// {name, size, sha256, packed: {name, size}}, the fonts by their data path.
function siteFiles() {
  const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const files = new Function(`return ${page.match(/var kFiles = (\{.*\});/)[1]};`)();
  for (const file of [files.js, files.wasm, files.data, ...Object.values(files.fonts)]) {
    assert.equal(fs.statSync(path.join(site, file.name)).size, file.size, file.name);
  }
  return files;
}

// Before the first frame a visitor fetches at most this much from a server
// that does not compress (the page and the program's code besides).
const kFirstLoadBytes = 6 * 1000 * 1000;

test('the load: progress in bytes sent, with and without compression; a stall, a cut and a damage are caught', async () => {
  const {wasm, data, fonts} = siteFiles();
  const sheets = [fonts['./data/2d/font-48.bmp'], fonts['./data/2d/font-48-16px.bmp']];
  const sum = (list) => list.reduce((a, b) => a + b, 0);
  const cases = [
    ['plain', origin, true, wasm.size + data.packed.size + sum(sheets.map((f) => f.packed.size))],
    ['gzip', gzipOrigin, true, null],
    ['plain, a browser that cannot inflate', origin, false, wasm.size + data.size + sum(sheets.map((f) => f.size))],
  ];
  for (const [what, at, inflates, sent] of cases) {
    const {page, errors} = await openPage('?ns', (p) => p.addInitScript((inflate) => {
      if (!inflate) delete window.DecompressionStream;
      window.progressSeen = [];
      new MutationObserver(() => window.progressSeen.push(document.getElementById('progress').textContent))
        .observe(document, {subtree: true, childList: true, characterData: true});
    }, inflates), {at});
    await waitForState(page, ['ready'], 60000);
    const loaded = await page.evaluate(() => window.kestrel.loaded);
    const seen = await page.evaluate(() => window.progressSeen);
    console.log(`${what}: ${loaded.sent} of ${loaded.total} bytes`);
    assert.equal(loaded.sent, loaded.total);
    if (sent) assert.equal(loaded.total, sent);
    else assert.ok(loaded.total < (wasm.size + data.size) / 2, `gzip counted ${loaded.total} bytes`);
    if (inflates) assert.ok(loaded.total < kFirstLoadBytes, `${loaded.total} bytes before the first frame`);
    for (const line of seen.filter((l) => /^Loading: /.test(l))) {
      const [got, total] = line.match(/[\d.]+/g).map(Number);
      assert.ok(got <= total, `progress read "${line}"`);
    }
    assert.deepEqual(errors, []);
    await page.close();
  }

  // A smaller screen fetches its own two sheets and no others, and draws its texts with them.
  const {page: small, errors: smallErrors} = await openPage('?ns&resolution=320x240&frames=40', (p) => {
    p.fetched = [];
    p.on('request', (r) => { if (/\/fonts\//.test(r.url())) p.fetched.push(path.basename(r.url())); });
  });
  await waitForState(small, ['ready'], 60000);
  assert.deepEqual(small.fetched.map((n) => n.replace(/\.\w+\.bmp(\.gz)?$/, '')).sort(),
                   ['font-48-16px-x050', 'font-48-x050']);
  // A sheet the run needs that is not there at the start is fetched then.
  await small.evaluate(() => window.Module.FS.unlink('/data/2d/font-48-x050.bmp'));
  await small.click('#windowed');
  await waitForState(small, ['ended', 'failed'], 30000);
  assert.equal(await small.evaluate(() => window.kestrel.state), 'ended');
  assert.equal(small.fetched.filter((n) => /^font-48-x050\./.test(n)).length, 2);
  assert.deepEqual(smallErrors, []);
  await small.close();

  const broken = [
    ['stalls', (route) => {}, /stalled/],  // never answers
    ['is cut short', async (route) => {
      const response = await route.fetch();
      const body = await response.body();
      await route.fulfill({response, body: body.subarray(0, body.length >> 1)});
    }, /cut short: \d+ of \d+ bytes/],
    ['is damaged', async (route) => {
      const response = await route.fetch();
      const body = Buffer.from(await response.body());
      body[body.length >> 1] ^= 1;
      await route.fulfill({response, body});
    }, /damaged/],
  ];
  for (const [what, handler, message] of broken) {
    for (const file of ['**/kestrel.*.data*', '**/fonts/font-48-16px.*']) {
      const {page, errors} = await openPage('?ns', async (p) => {
        await p.addInitScript(() => { window.kestrelSettings = {stallMs: 1500}; });
        await p.route(file, handler);
      });
      await waitForState(page, ['failed'], 30000);
      assert.match(await page.textContent('#error'), message, `${file} ${what}`);
      assert.equal(await page.textContent('#retry'), 'Try again');
      await page.unroute(file);
      await page.click('#retry');
      await waitForState(page, ['ready'], 60000);
      assert.equal(errors.filter((e) => !message.test(e)).length, 0, errors.join('\n'));
      await page.close();
    }
  }

  // The program's script stalls: a reload fetches it again.
  const {page, errors} = await openPage('?ns', async (p) => {
    await p.addInitScript(() => { window.kestrelSettings = {stallMs: 1500}; });
    await p.route('**/kestrel.*.js', () => {});
  });
  await waitForState(page, ['failed'], 30000);
  assert.match(await page.textContent('#error'), /kestrel\.\w+\.js stalled/);
  await page.unroute('**/kestrel.*.js');
  await page.click('#retry');  // "Reload"
  await waitForState(page, ['ready'], 60000);
  assert.equal(errors.filter((e) => !/stalled/.test(e)).length, 0, errors.join('\n'));
  await page.close();
});
