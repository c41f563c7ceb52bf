// Frame times of the browser build in headless Chromium, and optionally a
// sampled CPU profile of scene A frames. Not part of the test run.
//
//   node bench.mjs [--site DIR] [--frames N] [--resolution WxH | --size WxH] [--paced]
//                  [--throttle R] [--profile FILE.json]
//                  [--profile-from F] [--profile-to F] [--top N]
//
// Prints each frame's work as the page measured it (mean, p50, p95, p99,
// max and frames over 25 ms, by scene); unpaced (the default) also the
// page's bench table rows. --paced plays as a visitor sees it and prints how
// far the music strayed from the picture; --throttle R slows Chromium's CPU
// R times (4: a phone-like CPU). With --profile, the functions with the most
// self time over frames F..T of scene A (the raw profile goes to FILE.json).
import fs from 'node:fs';
import path from 'node:path';

import { chromium } from 'playwright-core';

import { serveSite } from './serve_site.mjs';

const argv = process.argv.slice(2);
function option(name, fallback) {
  const at = argv.indexOf(name);
  return at >= 0 ? argv[at + 1] : fallback;
}
const site = path.resolve(option('--site', '../../build-web/site'));
const frames = Number(option('--frames', '2300'));
const profileFile = option('--profile', '');
const profileFrom = Number(option('--profile-from', '200'));
const profileTo = Number(option('--profile-to', '1800'));
const top = Number(option('--top', '15'));
const resolution = option('--resolution', '1280x800');
const size = option('--size', '');  // any -size picture instead of a table resolution
const paced = argv.includes('--paced');
const throttle = Number(option('--throttle', '1'));

// mean, p50, p95, p99 and max of a list of ms, and how many exceed 25 ms.
function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = sorted.reduce((a, b) => a + b, 0) / sorted.length;
  const f = (x) => x.toFixed(2).padStart(7);
  return `${String(sorted.length).padStart(6)} ${f(mean)} ${f(at(0.5))} ${f(at(0.95))} ${f(at(0.99))} ` +
         `${f(sorted[sorted.length - 1])} ${String(sorted.filter((x) => x > 25).length).padStart(7)}`;
}

// Self time by function name (and script), in ms, from a CDP profile.
function selfTimes(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const self = new Map();
  let total = 0;
  for (let i = 0; i < profile.samples.length; i++) {
    const node = byId.get(profile.samples[i]);
    const dt = (profile.timeDeltas[i + 1] ?? 0) / 1000;
    const cf = node.callFrame;
    const key = (cf.functionName || '(anonymous)') + (cf.url ? ' [' + path.basename(cf.url) + ']' : '');
    self.set(key, (self.get(key) || 0) + dt);
    total += dt;
  }
  return {total, rows: [...self.entries()].sort((a, b) => b[1] - a[1])};
}

const server = await serveSite(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const args = ['--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
// Extra browser flags, e.g. KESTREL_BENCH_FLAGS='--js-flags=--perf-prof' for perf's JIT symbols.
if (process.env.KESTREL_BENCH_FLAGS) args.push(...process.env.KESTREL_BENCH_FLAGS.split(' '));
const browser = await chromium.launch({executablePath: process.env.KESTREL_CHROMIUM || '/usr/bin/chromium',
                                       headless: true, args});
try {
  const [width, height] = (size || resolution).split('x').map(Number);
  const page = await browser.newPage({viewport: {width, height}});
  page.on('pageerror', (e) => console.error('page error: ' + e.message));
  const picture = size ? `size=${size}` : `resolution=${resolution}`;
  await page.goto(`${origin}/?${paced ? '' : 'bench&ns&'}${picture}&frames=${frames}`);
  await page.waitForFunction(() => window.kestrel.state === 'ready', null, {timeout: 120000, polling: 100});
  if (throttle !== 1) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
  }
  await page.click('#windowed');
  const started = Date.now();
  // How far the music strays from the picture's frame, sampled every 100 ms.
  let worstLead = 0;
  let worstAt = 0;
  let leads = 0;
  let straying = 0;  // samples more than 0.1 s off
  const sampler = paced && setInterval(async () => {
    const lead = await page.evaluate(() => {
      const music = window.kestrel.musicSeconds?.();
      const k = window.kestrel;
      return music == null || k.state !== 'running' ? null : [music - (k.frame - 1) * 0.025, k.frame];
    }).catch(() => null);
    if (lead === null) return;
    leads += 1;
    if (Math.abs(lead[0]) > 0.1) straying += 1;
    if (Math.abs(lead[0]) > Math.abs(worstLead)) [worstLead, worstAt] = lead;
  }, 100);
  let profile = null;
  if (profileFile) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', {interval: 200});
    await page.waitForFunction((f) => window.kestrel.frame >= f, profileFrom, {timeout: 600000, polling: 50});
    const startScene = await page.evaluate(() => [window.kestrel.frame, window.kestrel.scene]);
    await cdp.send('Profiler.start');
    await page.waitForFunction((f) => window.kestrel.frame >= f || window.kestrel.scene !== 'A', profileTo,
                               {timeout: 600000, polling: 50});
    ({profile} = await cdp.send('Profiler.stop'));
    const endScene = await page.evaluate(() => [window.kestrel.frame, window.kestrel.scene]);
    fs.writeFileSync(profileFile, JSON.stringify(profile));
    console.log(`profile: frames ${startScene[0]} (${startScene[1]}) .. ${endScene[0]} (${endScene[1]})`);
  }
  await page.waitForFunction(() => ['ended', 'failed'].includes(window.kestrel.state), null,
                             {timeout: 900000, polling: 200});
  if (sampler) clearInterval(sampler);
  const seconds = (Date.now() - started) / 1000;
  const result = await page.evaluate(() => ({state: window.kestrel.state, error: window.kestrel.error,
                                             output: window.kestrel.output, frame: window.kestrel.frame,
                                             ms: Array.from(window.kestrel.frameMs?.subarray(0, window.kestrel.frame) ?? []),
                                             scenes: Array.from(window.kestrel.frameScenes?.subarray(0, window.kestrel.frame) ?? [])}));
  if (result.state !== 'ended') throw new Error('the demo failed: ' + result.error);
  console.log(`${size || resolution}, ${paced ? 'paced' : 'unpaced'}, CPU throttled ${throttle}x: ${result.frame} frames`);
  console.log('scope      frames  mean_ms  p50_ms  p95_ms  p99_ms  max_ms over_25');
  for (const [name, scene] of [['scene_A', 0], ['scene_B', 1], ['all', null]]) {
    const values = result.ms.filter((_, i) => scene === null || result.scenes[i] === scene);
    if (values.length) console.log(`${name.padEnd(9)} ${summary(values)}`);
  }
  if (paced) {
    console.log(`the run took ${seconds.toFixed(1)} s for ${(result.frame * 0.025).toFixed(1)} s of frames`);
    console.log(`music against the picture: worst ${worstLead.toFixed(3)} s (at frame ${worstAt}), ` +
                `${straying} of ${leads} samples more than 0.1 s off`);
  }
  for (const line of result.output) {
    if (/^(bench:|series|frame |rasterization|transform_lighting)/.test(line)) console.log(line);
  }
  if (profile) {
    const {total, rows} = selfTimes(profile);
    console.log(`profile: ${total.toFixed(0)} ms sampled`);
    for (const [name, ms] of rows.slice(0, top)) {
      console.log(`${(100 * ms / total).toFixed(1).padStart(6)}%  ${ms.toFixed(0).padStart(7)} ms  ${name}`);
    }
  }
} finally {
  await browser.close();
  server.close();
}
