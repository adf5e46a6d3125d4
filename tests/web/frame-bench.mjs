// Where a run's frame goes in the browser build, on a slowed phone: headless
// Chromium as a 360 x 640 phone at 2 device pixels (or as given), its CPU
// slowed (4x unless told), the consent agreed and a run played by touch
// (a landed jump whenever the cat can jump). For each frame of the run:
//   frame   the time between two animation frames (what the player sees)
//   wasm    the game's main-loop iteration (engine, game and draw calls)
//   gl      the part of it spent in WebGL calls (handing the drawing over)
//   game    wasm - gl: the game's own work
//   browser frame - wasm: compositing, the drawing itself, waiting for vsync
//   late    the share of frames that took longer than one and a quarter
//           vsyncs (20.8 ms): each a missed refresh
// and the processor time each kind of Chromium process spent a frame (read
// from /proc over every frame since the run began): the renderer, where the
// game runs, and the GPU process, where the WebGL drawing and the compositing
// are done (in software without a GPU). A busy machine changes processor time
// far less than frame times, which wait on other programs. The renderer's
// includes the slowing itself (the throttle keeps its thread busy): read it
// unslowed.
// Prints one JSON line: the canvas's drawing size and context attributes,
// medians and 95th percentiles in milliseconds, and the processor ms a frame.
//
//   node frame-bench.mjs BUILD_WEB_DIR [FRAMES] [CPU_SLOWDOWN] [WIDTHxHEIGHTxSCALE]
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from '../../scripts/web/serve.mjs';
import { call, dragJump, findChromium, state, tap, waitState } from './page.mjs';

const site = resolve(process.argv[2] || 'build-web');
const wanted = Number(process.argv[3] || 300);
const slowdown = Number(process.argv[4] || 4);
const [width, height, scale] = (process.argv[5] || '360x640x2').split('x').map(Number);

// Before the page's scripts: every WebGL call is timed into __gl.
function timeWebGl() {
  window.__gl = 0;
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
    for (const name of Object.getOwnPropertyNames(proto)) {
      const d = Object.getOwnPropertyDescriptor(proto, name);
      if (typeof d.value !== 'function' || name === 'constructor') continue;
      const f = d.value;
      proto[name] = function (...args) {
        const t = performance.now();
        try {
          return f.apply(this, args);
        } finally {
          window.__gl += performance.now() - t;
        }
      };
    }
  }
}

// From now on each main-loop iteration and each animation frame is recorded.
function record() {
  window.__rows = [];
  let start = 0, glAtStart = 0, lastFrame = 0, row = null;
  Module.preMainLoop = () => {
    start = performance.now();
    glAtStart = window.__gl;
  };
  Module.postMainLoop = () => {
    row = { wasm: performance.now() - start, gl: window.__gl - glAtStart };
  };
  const tick = (now) => {
    if (lastFrame && row) window.__rows.push({ frame: now - lastFrame, ...row });
    lastFrame = now;
    row = null;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

// Processor time (user + system, ms) of each of the browser's processes by
// kind (renderer, gpu-process, ...), or null without /proc.
function processorTimes(browserPid) {
  if (!existsSync('/proc/self/stat')) return null;
  const tick = 1000 / 100;  // USER_HZ
  const parentOf = new Map();
  const read = (pid) => {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      return { ppid: Number(f[1]), ms: (Number(f[11]) + Number(f[12])) * tick };
    } catch {
      return null;
    }
  };
  for (const name of readdirSync('/proc')) {
    if (!/^[0-9]+$/.test(name)) continue;
    const s = read(name);
    if (s) parentOf.set(Number(name), s);
  }
  const within = (pid) => {
    for (let p = pid; p > 1; p = parentOf.get(p)?.ppid ?? 0) if (p === browserPid) return true;
    return false;
  };
  const times = {};
  for (const [pid, s] of parentOf) {
    if (!within(pid)) continue;
    let kind = 'browser';
    try {
      const type = /--type=([a-z-]+)/.exec(readFileSync(`/proc/${pid}/cmdline`, 'utf8'));
      if (type) kind = type[1];
    } catch { /* gone */ }
    times[kind] = (times[kind] || 0) + s.ms;
  }
  return times;
}

const summary = (values) => {
  const v = values.slice().sort((a, b) => a - b);
  const at = (q) => Math.round(v[Math.min(v.length - 1, Math.floor(v.length * q))] * 10) / 10;
  return { median: at(0.5), p95: at(0.95) };
};

async function main() {
  const chromium = findChromium();
  if (!chromium) {
    console.log('SKIP: no chromium on PATH (set CHROMIUM)');
    process.exit(77);
  }
  const server = await serve(site);
  const profile = mkdtempSync(join(tmpdir(), 'tailhop-bench-'));
  const args = ['--no-first-run', '--disable-background-networking', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
                                           userDataDir: profile });
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: { width, height, deviceScaleFactor: scale, isMobile: true,
                                     hasTouch: true }, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
    await page.evaluateOnNewDocument(timeWebGl);
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    await page.goto(`http://127.0.0.1:${server.address().port}/?seed=1`, { timeout: 120000 });
    await tap(page, 'ConsentAgreeButton');
    await waitState(page, 'a run', { state: 'Running' });
    const context = await page.evaluate(() => {
      const gl = Module.ctx;
      return { canvas: `${Module.canvas.width}x${Module.canvas.height}`,
               attributes: gl ? gl.getContextAttributes() : null };
    });
    await page.evaluate(record);
    const rows = [];
    let jumps = 0, cpuFrames = 0, away = 0;
    const pid = browser.process().pid;
    const cpuBefore = processorTimes(pid);
    while (rows.length < wanted) {
      const s = await state(page);
      // A run ends in a miss now and then; the bench has no business on the
      // screens after one, so it fails rather than wait on them for ever.
      away = s.state === 'Running' || s.state === 'Menu' ? 0 : away + 1;
      if (away > 200) throw new Error(`stuck in ${s.state} (panel ${s.activePanel})`);
      if (s.state === 'Menu') await tap(page, 'PlayButton');
      else if (s.state === 'Running' && s.cat && s.cat.canJump) {
        const plan = await call(page, 'tailhop_plan_jump');
        if (plan && plan.ok) {
          await dragJump(page);
          ++jumps;
        }
      }
      // Frames of the run only: the menu's frames are another screen.
      const batch = await page.evaluate(() => window.__rows.splice(0));
      cpuFrames += batch.length;
      if ((await state(page)).state === 'Running') rows.push(...batch);
    }
    const cpuAfter = processorTimes(pid);
    const pick = (k) => summary(rows.map((r) => r[k]));
    const cpu = {};
    if (cpuBefore && cpuAfter)
      for (const kind of Object.keys(cpuAfter))
        cpu[kind] = Math.round((cpuAfter[kind] - (cpuBefore[kind] || 0)) / cpuFrames * 10) / 10;
    console.log(JSON.stringify({
      phone: `${width}x${height}x${scale}`, ...context, cpuSlowdown: slowdown, frames: rows.length,
      jumps, cpuPerFrame: cpu,
      frame: pick('frame'),
      late: Math.round(rows.filter((r) => r.frame > 20.8).length / rows.length * 1000) / 1000,
      wasm: pick('wasm'), gl: pick('gl'),
      game: summary(rows.map((r) => r.wasm - r.gl)),
      browser: summary(rows.map((r) => r.frame - r.wasm)),
    }));
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('FAIL:', e.message);
  process.exit(1);
});
