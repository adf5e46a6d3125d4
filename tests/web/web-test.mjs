// The browser build in headless Chromium, as a phone shows it (390 x 844,
// touch): consent agreed, a jump aimed by a touch drag and landed, the page
// reloaded with the diamonds and the consent kept. Reads the game's own
// state (tailhop_state) rather than waiting on the clock. Prints one JSON
// line of figures; writes screenshots of the menu and a run.
//
//   node web-test.mjs BUILD_WEB_DIR OUT_DIR
// Exit codes: 0 passed, 1 failed, 77 skipped (no chromium).
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, mkdirSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

const site = resolve(process.argv[2] || 'build-web');
const out = resolve(process.argv[3] || 'web-test-out');
mkdirSync(out, { recursive: true });

function findChromium() {
  if (process.env.CHROMIUM && existsSync(process.env.CHROMIUM)) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  return null;
}

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.json': 'application/json', '.webmanifest': 'application/manifest+json',
                '.png': 'image/png', '.data': 'application/octet-stream' };

// A static server for the site only: paths are resolved inside it.
function serve(root) {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = resolve(root, '.' + (path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(root + '/') || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                         'Content-Length': statSync(file).size });
    createReadStream(file).pipe(res);
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

const fail = (msg) => { console.error('FAIL: ' + msg); process.exitCode = 1; throw new Error(msg); };
const expect = (cond, msg) => { if (!cond) fail(msg); };

// Calls into the game; null until the runtime is up.
async function call(page, fn, arg) {
  return page.evaluate((fn, arg) => {
    if (typeof Module === 'undefined' || !Module.calledRun || !Module.ccall) return null;
    const text = arg === undefined ? Module.ccall(fn, 'string', [], [])
                                   : Module.ccall(fn, 'string', ['string'], [arg]);
    return JSON.parse(text);
  }, fn, arg);
}

async function waitFor(page, what, test, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) fail('timed out waiting for ' + what);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  }
}

// The game's screen pixels (origin bottom-left, inside the letterboxed
// portrait area of the canvas) to the page's CSS pixels.
async function toPage(page, p) {
  return page.evaluate((p) => {
    const c = Module.canvas;
    const rect = c.getBoundingClientRect();
    const ratio = c.width / rect.width;
    let w = c.width, h = c.height;
    if (w / h > 9 / 16) w = Math.round(h * 9 / 16);
    else if (w / h < 9 / 20) h = Math.round(w / (9 / 20));
    const x0 = (c.width - w) / 2, y0 = (c.height - h) / 2;
    return { x: rect.left + (x0 + p.x) / ratio, y: rect.top + (y0 + h - 1 - p.y) / ratio };
  }, p);
}

async function frames(page, n) {
  await page.evaluate((n) => new Promise((r) => {
    let left = n;
    const tick = () => (--left <= 0 ? r() : requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  }), n);
}

async function tap(page, name) {
  const c = await waitFor(page, name, async () => {
    const r = await call(page, 'tailhop_object_centre', name);
    return r && r.found ? r : null;
  });
  const p = await toPage(page, c);
  await page.touchscreen.touchStart(p.x, p.y);
  await frames(page, 3);
  await page.touchscreen.touchEnd();
  await frames(page, 3);
}

async function dragJump(page, fn = 'tailhop_plan_jump') {
  const plan = await waitFor(page, 'a jump to aim', async () => {
    const r = await call(page, fn);
    return r && r.ok ? r : null;
  });
  const a = await toPage(page, plan.start);
  const b = await toPage(page, plan.end);
  await page.touchscreen.touchStart(a.x, a.y);
  for (let i = 1; i <= 6; ++i) {
    await page.touchscreen.touchMove(a.x + (b.x - a.x) * i / 6, a.y + (b.y - a.y) * i / 6);
    await frames(page, 1);
  }
  await frames(page, 10);  // held still: the slingshot sees the final aim
  await page.touchscreen.touchEnd();
}

async function main() {
  const chromium = findChromium();
  if (!chromium) {
    console.log('SKIP: no chromium on PATH (set CHROMIUM)');
    process.exit(77);
  }
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/?seed=1`;
  const profile = mkdtempSync(join(tmpdir(), 'tailhop-web-'));
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--disable-quic', '--autoplay-policy=user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
                                           userDataDir: profile });
  const figures = {};
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => console.error('page error:', e.message));
    await page.emulate({
      viewport: { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                 'Chrome/124.0 Mobile Safari/537.36',
    });
    const bytes = { total: 0 };
    page.on('response', async (r) => {
      const len = Number(r.headers()['content-length'] || 0);
      bytes.total += len;
    });

    const t0 = Date.now();
    await page.goto(url);
    await waitFor(page, 'the consent question', async () => {
      const r = await call(page, 'tailhop_object_centre', 'ConsentAgreeButton');
      return r && r.found;
    });
    figures.firstInteractiveSeconds = (Date.now() - t0) / 1000;
    // Uncompressed (this server does not gzip): what the first screen needed.
    figures.firstVisitBytes = bytes.total;
    await frames(page, 40);  // the panel slides in
    await page.screenshot({ path: join(out, '1-consent.png') });
    await tap(page, 'ConsentAgreeButton');

    // A fresh player's first run starts by itself after the consent.
    await waitFor(page, 'a run', async () => {
      const s = await call(page, 'tailhop_state');
      return s && s.state === 'Running';
    });
    await dragJump(page);
    const landed = await waitFor(page, 'the landing', async () => {
      const s = await call(page, 'tailhop_state');
      return s && s.score >= 1 ? s : null;
    });
    figures.scoreAfterJump = landed.score;
    await frames(page, 30);
    await page.screenshot({ path: join(out, '2-run.png') });

    // Frame pacing in the run: intervals between animation frames.
    const gaps = await page.evaluate(() => new Promise((r) => {
      const t = [];
      const tick = (now) => { t.push(now); t.length < 181 ? requestAnimationFrame(tick) : r(t); };
      requestAnimationFrame(tick);
    }));
    const d = gaps.slice(1).map((v, i) => v - gaps[i]).sort((a, b) => a - b);
    figures.frameMsMedian = d[Math.floor(d.length / 2)];
    figures.frameMsP95 = d[Math.floor(d.length * 0.95)];

    const before = await call(page, 'tailhop_state');
    await page.evaluate(() => new Promise((r) => setTimeout(r, 500)));  // the sync is async
    await page.reload();
    const after = await waitFor(page, 'the game after a reload', async () => {
      const s = await call(page, 'tailhop_state');
      return s && s.frame > 30 ? s : null;
    });
    figures.diamondsBefore = before.savedDiamonds;
    figures.diamondsAfter = after.savedDiamonds;
    expect(after.savedDiamonds === before.savedDiamonds, 'diamonds not kept across a reload');
    expect(after.activePanel !== 'GDPR_panel', 'the consent question came back after a reload');
    figures.panelAfterReload = after.activePanel;
    await page.screenshot({ path: join(out, '3-after-reload.png') });

    // Offline once loaded: the service worker serves the whole game.
    await waitFor(page, 'the offline copy', () => page.evaluate(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      return !!(reg && reg.active && navigator.serviceWorker.controller);
    }));
    await page.setOfflineMode(true);
    await page.reload();
    const offline = await waitFor(page, 'the game offline', async () => {
      const s = await call(page, 'tailhop_state');
      return s && s.frame > 30 ? s : null;
    });
    expect(offline.savedDiamonds === before.savedDiamonds, 'diamonds not kept offline');
    figures.playsOffline = true;
    await page.setOfflineMode(false);

    // The first run ends with a fall, back to the menu.
    await waitFor(page, 'the run after the reload', async () => {
      const s = await call(page, 'tailhop_state');
      return s && s.state === 'Running';
    });
    await dragJump(page, 'tailhop_plan_miss');
    await waitFor(page, 'the menu', async () => {
      const s = await call(page, 'tailhop_state');
      return s && s.state === 'Menu';
    });
    await frames(page, 60);
    figures.menuPanel = (await call(page, 'tailhop_state')).activePanel;
    await page.screenshot({ path: join(out, '4-menu.png') });
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
  console.log(JSON.stringify(figures));
}

main().catch((e) => {
  if (!process.exitCode) console.error('FAIL:', e.message);
  process.exit(1);
});
