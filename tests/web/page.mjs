// What the browser tests and benchmarks share: finding Chromium, calling
// into the running game (the page API of src/game/scene/PageApi.h), waiting
// on its state, and touches placed on its objects.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';

export function findChromium() {
  if (process.env.CHROMIUM && existsSync(process.env.CHROMIUM)) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  return null;
}

export const fail = (msg) => { console.error('FAIL: ' + msg); process.exitCode = 1; throw new Error(msg); };
export const expect = (cond, msg) => { if (!cond) fail(msg); };

// Calls into the game; null until the runtime is up.
export async function call(page, fn, arg) {
  return page.evaluate((fn, arg) => {
    if (typeof Module === 'undefined' || !Module.calledRun || !Module.ccall) return null;
    const text = arg === undefined ? Module.ccall(fn, 'string', [], [])
                                   : Module.ccall(fn, 'string', ['string'], [arg]);
    return JSON.parse(text);
  }, fn, arg);
}

// Polls once an animation frame (or 50 ms where a hidden page draws none).
export async function waitFor(page, what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) fail('timed out waiting for ' + what);
    await page.evaluate(() => new Promise((r) => {
      requestAnimationFrame(() => r());
      setTimeout(r, 50);
    }));
  }
}

export const state = async (page) => (await call(page, 'tailhop_state')) || {};
export async function waitState(page, what, want) {
  let last = {};
  try {
    return await waitFor(page, what, async () => {
      last = await state(page);
      return Object.keys(want).every((k) => last[k] === want[k]) ? last : null;
    });
  } catch (e) {
    console.error(`  last state: ${last.state}, panel ${last.activePanel}`);
    throw e;
  }
}

// The game's screen pixels (origin bottom-left, inside the letterboxed
// portrait area of the canvas) to the page's CSS pixels.
export async function toPage(page, p) {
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

export async function frames(page, n) {
  await page.evaluate((n) => new Promise((r) => {
    let left = n;
    const tick = () => (--left <= 0 ? r() : requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  }), n);
}

export async function centreOf(page, name) {
  const c = await waitFor(page, name, async () => {
    const r = await call(page, 'tailhop_object_centre', name);
    return r && r.found ? r : null;
  });
  return toPage(page, c);
}

export async function tap(page, name) {
  const p = await centreOf(page, name);
  await page.touchscreen.touchStart(p.x, p.y);
  await frames(page, 3);
  await page.touchscreen.touchEnd();
  await frames(page, 3);
}

export async function dragJump(page, fn = 'tailhop_plan_jump') {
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

// The share of the pixels the page shows in `clip` (CSS pixels) whose
// colour lies in the box from `low` to `high` ([r, g, b] each, inclusive).
export async function colourShare(page, clip, low, high) {
  const png = await page.screenshot({ encoding: 'base64', clip });
  return page.evaluate((png, low, high) => new Promise((ok, no) => {
    const img = new Image();
    img.onload = () => {
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, c.width, c.height).data;
      let inside = 0;
      for (let i = 0; i < d.length; i += 4)
        if ([0, 1, 2].every((k) => d[i + k] >= low[k] && d[i + k] <= high[k])) ++inside;
      ok(inside / (d.length / 4));
    };
    img.onerror = () => no(new Error('the screenshot did not decode'));
    img.src = 'data:image/png;base64,' + png;
  }), png, low, high);
}

// How much of the box over the cat's feet shows the cat: the share of its
// pixels in the first skin's orange (a fresh player's cat). The box is as
// wide as the cat and as high, in parts of the portrait area's width, so it
// does not depend on the sprite being there.
export async function catShare(page) {
  const feet = await call(page, 'tailhop_object_centre', 'Cat');
  expect(feet && feet.found, 'no cat in the scene');
  const width = await page.evaluate(() => {
    const c = Module.canvas;
    return Math.min(c.width, Math.round(c.height * 9 / 16));
  });
  const a = await toPage(page, { x: feet.x - 0.08 * width, y: feet.y + 0.16 * width });
  const b = await toPage(page, { x: feet.x + 0.08 * width, y: feet.y + 0.01 * width });
  return colourShare(page, { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y },
                     [191, 81, 0], [255, 179, 109]);
}
