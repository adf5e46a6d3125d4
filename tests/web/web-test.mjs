// The browser build in headless Chromium as two phones play it, by touch: a
// current one (390 x 844 CSS px at 3 device pixels each) and a small one
// (360 x 640 at 2). On each: the first visit's download as served, no missing
// sprite, consent agreed, a jump aimed by a touch drag and landed (the cat
// seen on screen after it), the page hidden (another app in front) pausing
// the run, the diamonds and consent kept over a reload and offline, the menu,
// the first daily reward collected and the skins shop, and the phone turned
// sideways without a squashed picture. On the current phone: the game's
// backdrop under the notch with its buttons clear of it, and a new build
// deployed that must reach the returning player whole. Then the device's
// preferred languages choosing the game's on a first visit. Reads the game's
// own state (tailhop_state) rather than waiting on the clock. Prints one JSON
// line of figures; writes screenshots (DEVICE-N-what.png).
//
//   node web-test.mjs BUILD_WEB_DIR OUT_DIR
// Exit codes: 0 passed, 1 failed, 77 skipped (no chromium).
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { brotliCompressSync, gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { serve } from '../../scripts/web/serve.mjs';
import { call, catShare, centreOf, colourShare, dragJump, expect, findChromium, frames, state, tap, waitFor,
         waitState } from './page.mjs';

const built = resolve(process.argv[2] || 'build-web');
const out = resolve(process.argv[3] || 'web-test-out');
mkdirSync(out, { recursive: true });

// What a small phone may download on its first visit, as served.
const FIRST_VISIT_BUDGET = 3000000;
const DEVICES = [
  { name: 'phone', width: 390, height: 844, scale: 3, art: '2x', deploy: true, insets: { top: 47, bottom: 34, left: 0, right: 0 } },
  { name: 'small', width: 360, height: 640, scale: 2, art: '1x', budget: FIRST_VISIT_BUDGET },
];
const USER_AGENT = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 ' +
                   '(KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36';

function viewport(device, landscape = false) {
  return { width: landscape ? device.height : device.width,
           height: landscape ? device.width : device.height,
           deviceScaleFactor: device.scale, isMobile: true, hasTouch: true,
           isLandscape: landscape };
}

// A page of its own browser profile part (service worker, caches, storage),
// as that phone; console lines kept by type.
async function openPage(context, device, consoleLines) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.error(`${device.name}: page error:`, e.message));
  page.on('console', (m) => consoleLines.push({ type: m.type(), text: m.text() }));
  await page.emulate({ viewport: viewport(device), userAgent: USER_AGENT });
  if (device.insets) {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: device.insets });
  }
  return page;
}

// The cat on screen where the game has it: the box over its feet is mostly
// the cat (a fifth to a third of it orange when drawn, none when not).
async function expectCat(page, where, figures) {
  const share = await catShare(page);
  figures[where + 'CatShare'] = Math.round(share * 1000) / 1000;
  expect(share > 0.05, `${where}: no cat drawn where the game has it (${share} of the box orange)`);
}

const shot = (page, device, what) => page.screenshot({ path: join(out, `${device.name}-${what}.png`) });

async function serviceWorkerActive(page) {
  return waitFor(page, 'the offline copy', () => page.evaluate(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    return !!(reg && reg.active && reg.active.state === 'activated');
  }));
}

// The build a page runs: its page and its script each carry a mark (see
// markBuild), and both must be the same build.
async function buildOf(page) {
  await waitFor(page, 'the game', async () => (await state(page)).frame > 30);
  const marks = await page.evaluate(() => [window.tailhopPageBuild, window.tailhopScriptBuild]);
  expect(marks[0] === marks[1], `files of two builds together: page ${marks[0]}, script ${marks[1]}`);
  return marks[0];
}

// Marks the served copy as build `name`: its page and script say so, and its
// offline cache gets a new name, as a real build's new files would.
function markBuild(site, name) {
  const edit = (file, f) => {
    const text = Buffer.from(f(readFileSync(join(site, file), 'utf8')));
    writeFileSync(join(site, file), text);
    writeFileSync(join(site, file + '.br'), brotliCompressSync(text));
    writeFileSync(join(site, file + '.gz'), gzipSync(text, { level: 9 }));
  };
  edit('index.html', (t) => t.replace(/<head>(<script>window.tailhopPageBuild='\w+'<\/script>)?/,
                                      `<head><script>window.tailhopPageBuild='${name}'</script>`));
  edit('tailhop.js', (t) => `${t}\n;self.tailhopScriptBuild='${name}';\n`);
  edit('sw.js', (t) => t.replace(/const CACHE = 'tailhop-[^']*'/, `const CACHE = 'tailhop-${name}'`));
}

// The phone turned sideways and back: the picture keeps its aspect (canvas
// pixels in the proportion of its CSS box), and a touch screen held sideways
// shows the card asking to turn it, in the game's language.
async function turnThePhone(page, device, figures) {
  for (const landscape of [true, false]) {
    await page.setViewport(viewport(device, landscape));
    const look = await waitFor(page, 'the canvas resized', () => page.evaluate((landscape) => {
      const c = Module.canvas, rect = c.getBoundingClientRect();
      if ((c.width > c.height) !== landscape) return null;
      const card = document.getElementById('turn');
      return { stretch: (c.width / c.height) / (rect.width / rect.height), canvas: [c.width, c.height],
               card: getComputedStyle(card).display !== 'none' ? card.textContent : null };
    }, landscape));
    await frames(page, 10);
    const side = landscape ? 'landscape' : 'portrait';
    expect(Math.abs(look.stretch - 1) < 0.01, `${side}: the picture is stretched by ${look.stretch}`);
    figures[side + 'Canvas'] = look.canvas.join('x');
    if (landscape) {
      const term = await page.evaluate(() => Module.ccall('tailhop_text', 'string', ['string'],
                                                          ['Page/TurnPhone']));
      expect(look.card && look.card === term && term !== 'Page/TurnPhone',
             `landscape: no card asking to turn the phone (${look.card})`);
      await shot(page, device, '5-landscape');
    } else {
      expect(look.card === null, 'portrait: the card asking to turn the phone is up');
    }
  }
}

// Another app in front: the page is hidden, frames stop; back, the run is
// paused with its panel up, and resumes from there.
async function hideThePage(context, page) {
  const scoreBefore = (await state(page)).score;
  const other = await context.newPage();
  await other.bringToFront();
  expect(await page.evaluate(() => document.visibilityState) === 'hidden', 'the page did not hide');
  await other.close();
  await page.bringToFront();
  const back = await waitState(page, 'the pause after the page was hidden',
                               { state: 'Paused', activePanel: 'Pause_panel' });
  expect(back.score === scoreBefore, 'the score moved while the page was hidden');
  await frames(page, 30);
  const still = await state(page);
  expect(still.state === 'Paused' && still.activePanel === 'Pause_panel',
         `the pause did not hold: ${still.state} ${still.activePanel}`);
  await tap(page, 'ResumeButton');
  await waitState(page, 'the run resumed', { state: 'Running' });
}

// The notch's insets: the canvas fills the screen and the game's backdrop
// runs under the notch and the home bar (the page's own colour shows none of
// them), while the pause button and the diamond counter stay below the notch.
async function checkInsets(page, device, figures) {
  const box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { top: r.top, bottom: innerHeight - r.bottom, left: r.left, right: innerWidth - r.right };
  });
  for (const side of ['top', 'bottom', 'left', 'right'])
    expect(Math.abs(box[side]) < 1, `the canvas ${side} edge ${box[side]} px inside the screen`);
  const pageLow = [0x1b - 2, 0x13 - 2, 0x30 - 2], pageHigh = [0x1b + 2, 0x13 + 2, 0x30 + 2];
  const strips = { top: { x: 0, y: 0, width: device.width, height: device.insets.top },
                   bottom: { x: 0, y: device.height - device.insets.bottom, width: device.width,
                             height: device.insets.bottom } };
  for (const [side, clip] of Object.entries(strips)) {
    const share = await colourShare(page, clip, pageLow, pageHigh);
    figures[side + 'InsetPageShare'] = Math.round(share * 1000) / 1000;
    expect(share < 0.2, `under the ${side} inset the page shows (${share} of it), not the game`);
  }
  for (const name of ['PauseButton', 'GemIcon']) {
    const at = await centreOf(page, name);
    expect(at.y > device.insets.top + 10, `${name} sits under the notch (${at.y} px from the top)`);
  }
}

async function checkMaskableIcon(page) {
  const corner = await page.evaluate(() => new Promise((ok, no) => {
    const img = new Image();
    img.onload = () => {
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      ok(g.getImageData(0, 0, 1, 1).data[3]);
    };
    img.onerror = () => no(new Error('no maskable icon'));
    img.src = 'icon-maskable-512.png';
  }));
  expect(corner === 255, `the maskable icon's corner is not opaque (alpha ${corner})`);
}

// The deploy: the returning player's next visit may still run the old build
// (its worker serves it while the new one installs), the one after runs the
// new build, each whole; the old offline copy is gone and the new files were
// fetched past the HTTP cache.
async function deploy(context, device, site, server, consoleLines, figures) {
  markBuild(site, 'B');
  const from = server.sent.length;
  const builds = [];
  for (let visit = 0; visit < 3 && builds[builds.length - 1] !== 'B'; ++visit) {
    const page = await openPage(context, device, consoleLines);
    await page.goto(server.url);
    builds.push(await buildOf(page));
    if (builds[builds.length - 1] !== 'B') {
      // Installed whole (waiting for this page to close), or taken over.
      await waitFor(page, 'the new build installed', () => page.evaluate(async () => {
        const reg = await navigator.serviceWorker.getRegistration();
        const keys = await caches.keys();
        return !!(reg && (reg.waiting || (!reg.installing && !keys.includes('tailhop-A'))));
      }));
    } else {
      const keys = await page.evaluate(() => caches.keys());
      expect(keys.length === 1 && keys[0] === 'tailhop-B', `old offline copies kept: ${keys}`);
    }
    await page.close();
  }
  figures.buildsAfterDeploy = builds.join(' ');
  expect(builds[builds.length - 1] === 'B', `the new build never arrived: ${builds}`);
  const fetched = server.sent.slice(from).filter((s) => s.status === 200).map((s) => s.path);
  for (const file of ['/index.html', '/tailhop.js'])
    expect(fetched.includes(file), `the new ${file} was not fetched (${fetched})`);
}

// A first session's menu points at the daily reward and takes no other tap
// until it is collected: collect it, and the shower of diamonds lands (the
// pointer then moves on to the shop).
async function collectFirstReward(page, figures) {
  const before = await state(page);
  figures.rewardFirst = !!before.tutorial?.overlayVisible;
  if (!figures.rewardFirst) return;
  expect(before.reward?.due, 'the menu points at a daily reward that is not due');
  for (let tries = 0; (await state(page)).reward.due; ++tries) {
    expect(tries < 3, 'the daily reward could not be collected');
    await tap(page, 'RewardButton');
    await frames(page, 10);
  }
  const after = await waitFor(page, 'the reward collected', async () => {
    const s = await state(page);
    return !s.reward.showerRunning ? s : null;
  });
  expect(after.savedDiamonds > before.savedDiamonds,
         `the reward gave nothing: ${before.savedDiamonds} then ${after.savedDiamonds}`);
}

// The menu takes taps once its buttons have come in: a tap before then is let
// go, so a few more are fair.
async function openSkinsShop(page) {
  for (let tries = 0; (await state(page)).activePanel !== 'Skins_panel'; ++tries) {
    expect(tries < 3, 'the skins shop did not open');
    await tap(page, 'SkinsButton');
    await frames(page, 30);
  }
}

async function playAsPhone(browser, device, site, server, figures) {
  const context = await browser.createBrowserContext();
  const consoleLines = [];
  try {
    const page = await openPage(context, device, consoleLines);
    const from = server.sent.length;
    const t0 = Date.now();
    await page.goto(server.url);
    await waitFor(page, 'the consent question', async () => {
      const r = await call(page, 'tailhop_object_centre', 'ConsentAgreeButton');
      return r && r.found;
    });
    figures.firstInteractiveSeconds = (Date.now() - t0) / 1000;
    expect(await page.evaluate(() => Module.tailhopArt) === device.art,
           `the page chose the ${await page.evaluate(() => Module.tailhopArt)} art`);
    // A touch screen is drawn at its own density up to 2 device pixels a
    // CSS pixel: the canvas fills the screen at that ratio.
    figures.canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const [cw, ch] = figures.canvas;
    const ratio = Math.min(device.scale, 2);
    expect(Math.abs(cw - device.width * ratio) <= 1 && Math.abs(ch - device.height * ratio) <= 1,
           `drawn at ${cw} x ${ch}, not at ${ratio} device pixels a CSS pixel`);
    await frames(page, 40);  // the panel slides in
    await shot(page, device, '1-consent');

    // The first visit as served: the page's files and the offline copy's.
    await serviceWorkerActive(page);
    const first = server.sent.slice(from);
    figures.firstVisitBytes = first.reduce((n, s) => n + s.bytes, 0);
    figures.firstVisitFiles = Object.fromEntries(first.filter((s) => s.bytes)
      .map((s) => [s.path + (s.encoding ? ' ' + s.encoding : ''), s.bytes]));
    const other = device.art === '2x' ? '/art-1x.data' : '/art-2x.data';
    expect(!first.some((s) => s.path === other), `${other} downloaded though not drawn`);
    if (device.budget)
      expect(figures.firstVisitBytes <= device.budget,
             `first visit ${figures.firstVisitBytes} bytes, over ${device.budget}`);
    await checkMaskableIcon(page);

    await tap(page, 'ConsentAgreeButton');
    // A fresh player's first run starts by itself after the consent.
    await waitState(page, 'a run', { state: 'Running' });
    if (device.insets) await checkInsets(page, device, figures);
    await dragJump(page);
    const landed = await waitFor(page, 'the landing', async () => {
      const s = await state(page);
      return s.score >= 1 ? s : null;
    });
    figures.scoreAfterJump = landed.score;
    // Right after the landing, before the pole under the cat gives way.
    await hideThePage(context, page);
    await frames(page, 30);
    await shot(page, device, '2-run');
    await expectCat(page, 'run', figures);

    // Frame pacing in the run: intervals between animation frames.
    const gaps = await page.evaluate(() => new Promise((r) => {
      const t = [];
      const tick = (now) => { t.push(now); t.length < 181 ? requestAnimationFrame(tick) : r(t); };
      requestAnimationFrame(tick);
    }));
    const d = gaps.slice(1).map((v, i) => v - gaps[i]).sort((a, b) => a - b);
    figures.frameMsMedian = d[Math.floor(d.length / 2)];
    figures.frameMsP95 = d[Math.floor(d.length * 0.95)];

    const before = await state(page);
    await page.evaluate(() => new Promise((r) => setTimeout(r, 500)));  // the sync is async
    await page.reload();
    const after = await waitFor(page, 'the game after a reload', async () => {
      const s = await state(page);
      return s.frame > 30 ? s : null;
    });
    expect(after.savedDiamonds === before.savedDiamonds, 'diamonds not kept across a reload');
    expect(after.activePanel !== 'GDPR_panel', 'the consent question came back after a reload');

    // Offline once loaded: the service worker serves the whole game.
    await page.setOfflineMode(true);
    await page.reload();
    const offline = await waitFor(page, 'the game offline', async () => {
      const s = await state(page);
      return s.frame > 30 ? s : null;
    });
    expect(offline.savedDiamonds === before.savedDiamonds, 'diamonds not kept offline');
    await page.setOfflineMode(false);

    // A run ends with a fall, back to the menu.
    const relaunched = await waitFor(page, 'the game after going offline', async () => {
      const s = await state(page);
      return s.state === 'Running' || s.state === 'Menu' ? s.state : null;
    });
    if (relaunched === 'Menu') await tap(page, 'PlayButton');
    await waitState(page, 'the run after the reload', { state: 'Running' });
    // The first session's guided run starts again after a fall before its
    // first landing: land once, then miss, and the guided run ends.
    const beforeLanding = (await state(page)).score || 0;
    await dragJump(page);
    await waitFor(page, 'the landing after the reload', async () =>
      ((await state(page)).score || 0) > beforeLanding);
    await dragJump(page, 'tailhop_plan_miss');
    await waitState(page, 'the menu', { state: 'Menu' });
    await frames(page, 60);
    await shot(page, device, '3-menu');
    await collectFirstReward(page, figures);
    await openSkinsShop(page);
    await frames(page, 60);
    await shot(page, device, '4-skins');

    await turnThePhone(page, device, figures);
    await page.close();

    if (device.deploy) await deploy(context, device, site, server, consoleLines, figures);
  } finally {
    const missing = consoleLines.filter((l) => /missing sprite/.test(l.text));
    figures.missingSprites = missing.length;
    figures.consoleWarnings = consoleLines.filter((l) => l.type === 'warn').length;
    figures.consoleErrors = consoleLines.filter((l) => l.type === 'error').map((l) => l.text);
    await context.close();
  }
  expect(figures.missingSprites === 0, `${figures.missingSprites} missing sprites`);
  expect(figures.consoleErrors.length === 0, `console errors: ${figures.consoleErrors}`);
}

// The device's preferred languages (navigator.languages, which SDL reads for
// the game) choose the game's language on a first visit: the first of them
// it has, else English.
async function checkLanguages(browser, server, figures) {
  const cases = [
    { preferred: ['de-AT', 'fr-FR'], want: 'de' },
    { preferred: ['xx-YY', 'pt-BR', 'en-US'], want: 'pt-br' },
    { preferred: ['ja-JP', 'ko-KR'], want: 'en' },
  ];
  figures.languages = {};
  for (const c of cases) {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.emulate({ viewport: viewport(DEVICES[1]), userAgent: USER_AGENT });
      // The browser's own language setting, as the phone's would set it.
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setUserAgentOverride',
                     { userAgent: USER_AGENT, acceptLanguage: c.preferred.join(',') });
      await page.goto(server.url);
      expect(await page.evaluate(() => navigator.languages.join(',')) === c.preferred.join(','),
             'the browser did not take the preferred languages');
      const s = await waitFor(page, 'the game', async () => {
        const s = await state(page);
        return s.frame > 30 ? s : null;
      });
      figures.languages[c.preferred.join(',')] = s.language;
      expect(s.language === c.want,
             `preferred ${c.preferred}: the game chose ${s.language}, not ${c.want}`);
    } finally {
      await context.close();
    }
  }
}

async function main() {
  const chromium = findChromium();
  if (!chromium) {
    console.log('SKIP: no chromium on PATH (set CHROMIUM)');
    process.exit(77);
  }
  // A copy the deploy can change; served as a host that lets browsers keep
  // files for a day, so only a worker that bypasses that cache gets a new build.
  const work = mkdtempSync(join(tmpdir(), 'tailhop-web-'));
  const site = join(work, 'site');
  cpSync(built, site, { recursive: true });
  markBuild(site, 'A');
  const server = await serve(site, { cacheControl: 'max-age=86400' });
  server.url = `http://127.0.0.1:${server.address().port}/?seed=1`;
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--disable-quic', '--autoplay-policy=user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
                                           userDataDir: join(work, 'profile') });
  const figures = {};
  try {
    for (const device of DEVICES) {
      figures[device.name] = {};
      await playAsPhone(browser, device, site, server, figures[device.name]);
    }
    await checkLanguages(browser, server, figures);
  } finally {
    await browser.close();
    server.close();
    rmSync(work, { recursive: true, force: true });
    console.log(JSON.stringify(figures));
  }
}

main().catch((e) => {
  if (!process.exitCode) console.error('FAIL:', e.message);
  process.exit(1);
});
