import assert from 'node:assert/strict';

// Playing the browser build as a person does, for the end-to-end test and the benchmarks: touches
// through the browser's own input (the DevTools protocol), the game's state read from the page.

// Game seconds in a browser frame loop come in real time; the machine draws WebGL on its CPU, so
// waits are generous.
export const kWaitMs = 60000;

export const dump = (page) => page.evaluate(() => Module.bankshot.dump());
export async function until(page, what, check, timeout = kWaitMs) {
  const started = Date.now();
  let last;
  while (Date.now() - started < timeout) {
    try {
      last = await dump(page);
      if (last && check(last)) return last;
    } catch {
      // the page is still loading
    }
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; the state was ${last && last.state}`);
}
// Lets the game take in what came before: touches reach it only on a frame boundary.
export async function frames(page, n) {
  const start = await page.evaluate(() => Module.bankshot.frames);
  await page.waitForFunction((s) => Module.bankshot.frames >= s, start + n, {timeout: kWaitMs});
}
export async function opened(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.bankshot && Module.bankshot.frames > 2,
                             null, {timeout: kWaitMs});
}

// One finger on the touch screen, through the browser's own input pipeline.
export async function touch(cdp, type, at) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: type === 'touchEnd' ? [] : [{x: at.x, y: at.y, id: 1, radiusX: 4, radiusY: 4}],
  });
}
export async function tapButton(page, cdp, name) {
  // As a player waits for a control to slide in and stop: pressable, and where it was a moment
  // (a few frames) ago.
  let found, before = null;
  const started = Date.now();
  do {
    found = await page.evaluate((n) => Module.bankshot.buttonAt(n), name);
    const settled = found && !found.error && before && !before.error &&
                    Math.abs(found.x - before.x) < 1e-4 && Math.abs(found.y - before.y) < 1e-4;
    if (settled) break;
    before = found;
    await frames(page, 3);
  } while (Date.now() - started < kWaitMs);
  assert.ok(found && !found.error, `${name} can be pressed (${found && found.error})`);
  const at = await page.evaluate((f) => Module.bankshot.toClient(f), found);
  await touch(cdp, 'touchStart', at);
  await frames(page, 1);
  await touch(cdp, 'touchEnd', at);
  await frames(page, 1);
}
export const worldOnPage = (page, x, y) =>
    page.evaluate(([x, y]) => Module.bankshot.toClient(Module.bankshot.worldAt(x, y)), [x, y]);

// The page as a phone hides it when the player switches away.
export const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', {value: h, configurable: true});
  Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible',
                                                      configurable: true});
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);


// On a fresh record's first game, with the instructions holding the ball: the line under it that
// banks it into the hoop on seed 1 as a Pixel 7 (the README's example, drawn under the ball where
// the desktop holds it, at (4, 16.01)), drawn as the example draws it: down, one move to the end,
// up, a frame apart. Held elsewhere, the line goes the same way under it. The ball is let go once
// the line has its two ends, so the line is whole before it falls. beforeLift runs with the
// finger down.
// From Play to the instructions holding the first ball, the game runs on at the fixed step, one
// step a frame, as it does on the desktop: the page's frames are long on this machine (WebGL on
// the CPU), and the hold would catch the ball at a different point of its rise in each run.
export async function stepUntilHeld(page) {
  await page.evaluate(() => {
    for (let i = 0; i < 1000 && Module.bankshot.dump().instructions !== 'Showing'; ++i)
      Module.bankshot.stepFrames(1, true);
  });
}

export async function drawFirstLine(page, cdp, beforeLift = async () => {}) {
  const [bx, by] = (await dump(page)).balls[0].position;
  const dx = bx - 4, dy = by - 16.01;
  const from = await worldOnPage(page, 5.4 + dx, 12.4 + dy);
  const to = await worldOnPage(page, 2.6 + dx, 11.4 + dy);
  await touch(cdp, 'touchStart', from);
  await frames(page, 1);
  await touch(cdp, 'touchMove', to);
  await frames(page, 1);
  await beforeLift();
  await touch(cdp, 'touchEnd', to);
}
