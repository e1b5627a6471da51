// The browser build end to end, on Debian's chromium as a Pixel 7 (its size, pixel ratio and
// touch): the first game played through real touch events, the state dump read from the page, the
// intro compared with the desktop's golden picture, the record kept across a reload, and a second
// visit played with no network. Run by tools/test.sh (through tools/web.sh --test).
import assert from 'node:assert/strict';
import {readFileSync, mkdirSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {PNG} from 'pngjs';

import {launch, pixel7} from './browser.mjs';
import {buildDir, repo, servePage} from './page_server.mjs';

const outDir = path.join(buildDir, 'test-output');
// Game seconds in a browser frame loop come in real time; the machine draws WebGL on its CPU, so
// waits are generous.
const kWaitMs = 60000;

let server, browser;
before(async () => {
  mkdirSync(outDir, {recursive: true});
  server = await servePage();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

const dump = (page) => page.evaluate(() => Module.bankshot.dump());
async function until(page, what, check, timeout = kWaitMs) {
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
async function frames(page, n) {
  const start = await page.evaluate(() => Module.bankshot.frames);
  await page.waitForFunction((s) => Module.bankshot.frames >= s, start + n, {timeout: kWaitMs});
}
async function opened(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.bankshot && Module.bankshot.frames > 2,
                             null, {timeout: kWaitMs});
}

// One finger on the touch screen, through the browser's own input pipeline.
async function touch(cdp, type, at) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: type === 'touchEnd' ? [] : [{x: at.x, y: at.y, id: 1, radiusX: 4, radiusY: 4}],
  });
}
async function tapButton(page, cdp, name) {
  const at = await page.evaluate((n) => Module.bankshot.toClient(Module.bankshot.buttonAt(n)),
                                 name);
  assert.ok(Number.isFinite(at.x), `${name} is on the page`);
  await touch(cdp, 'touchStart', at);
  await frames(page, 1);
  await touch(cdp, 'touchEnd', at);
  await frames(page, 1);
}
const worldOnPage = (page, x, y) =>
    page.evaluate(([x, y]) => Module.bankshot.toClient(Module.bankshot.worldAt(x, y)), [x, y]);

// The page as a phone hides it when the player switches away.
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', {value: h, configurable: true});
  Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible',
                                                      configurable: true});
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

describe('the browser build on a phone', () => {
  let context, page, cdp, best;

  before(async () => {
    context = await browser.newContext(pixel7);
    page = await context.newPage();
    page.on('pageerror', (e) => console.error('page error: ' + e));
    cdp = await context.newCDPSession(page);
  });
  after(() => context?.close());

  test('plays the first game with touches: Play, a line, a basket', async () => {
    await opened(page, server.url + '?seed=1');
    const first = await until(page, 'the intro', (d) => d.state === 'Intro');
    assert.equal(first.record.BestScore, 0);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    // Sharp on the phone: one pixel of the canvas to each of the screen's.
    assert.deepEqual(canvas, [Math.floor(412 * 2.625), Math.floor(915 * 2.625)]);
    await page.waitForTimeout(600);
    await page.screenshot({path: path.join(outDir, 'phone-intro.png')});

    await tapButton(page, cdp, 'PlayButton');
    await until(page, 'the instructions', (d) => d.instructions === 'Showing');
    // The line under the held ball that banks it into the hoop on this seed (the README's
    // example), drawn as a finger would: down, a few moves, up, a frame apart.
    const from = await worldOnPage(page, 5.4, 12.4), to = await worldOnPage(page, 2.6, 11.4);
    await touch(cdp, 'touchStart', from);
    await frames(page, 1);
    for (let i = 1; i <= 4; ++i) {
      await touch(cdp, 'touchMove',
                  {x: from.x + (to.x - from.x) * i / 4, y: from.y + (to.y - from.y) * i / 4});
      await frames(page, 1);
    }
    await page.screenshot({path: path.join(outDir, 'phone-line.png')});
    await touch(cdp, 'touchEnd', to);
    const scored = await until(page, 'a basket', (d) => d.score > 0 || d.state === 'End');
    assert.ok(scored.score >= 1, `the line scored (score ${scored.score})`);
    assert.ok(scored.sounds.includes('MakeBasket'), 'the basket sound played');

    // No line for the next ball: it lands, and the game ends with a new best score.
    const ended = await until(page, 'the end of the game', (d) => d.state === 'End');
    best = ended.record.BestScore;
    assert.equal(best, scored.score);
    await page.waitForTimeout(800);
    await page.screenshot({path: path.join(outDir, 'phone-end.png')});
  });

  test('keeps the record across a reload', async () => {
    // Switching away pauses the game, which saves the record; the page writes it to IndexedDB.
    const flushes = await page.evaluate(() => Module.bankshot.flushes);
    await setHidden(page, true);
    await page.waitForFunction((f) => Module.bankshot.flushes > f, flushes, {timeout: kWaitMs});
    await setHidden(page, false);
    await opened(page, server.url + '?seed=1');
    const reloaded = await until(page, 'the intro', (d) => d.state === 'Intro');
    assert.equal(await page.evaluate(() => Module.bankshot.storage), 'indexeddb');
    assert.equal(reloaded.record.BestScore, best);
    assert.equal(reloaded.record.InstructionsShownOnce, true);
  });

  test('plays on a second visit with no network', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    try {
      await opened(page, server.url + '?seed=2');
      await until(page, 'the intro', (d) => d.state === 'Intro');
      await page.waitForTimeout(600);
      await tapButton(page, cdp, 'PlayButton');
      const playing = await until(page, 'play', (d) => d.state === 'Playing');
      assert.equal(playing.record.BestScore, best);
    } finally {
      await context.setOffline(false);
    }
  });
});

// The picture the golden test keeps, at a quarter of the side: 4 × 4 blocks averaged.
function quarter(png) {
  const w = Math.floor(png.width / 4), h = Math.floor(png.height / 4);
  const out = new Uint8Array(w * h * 3);
  for (let y = 0; y < h; ++y)
    for (let x = 0; x < w; ++x)
      for (let c = 0; c < 3; ++c) {
        let sum = 0;
        for (let dy = 0; dy < 4; ++dy)
          for (let dx = 0; dx < 4; ++dx) sum += png.data[((y * 4 + dy) * png.width + x * 4 + dx) * 4 + c];
        out[(y * w + x) * 3 + c] = Math.round(sum / 16);
      }
  return {width: w, height: h, rgb: out};
}

describe('the browser build draws what the desktop draws', () => {
  test('the intro on a Pixel 7 matches the desktop golden picture', async () => {
    const context = await browser.newContext(pixel7);
    try {
      const page = await context.newPage();
      // The golden test's run: a fresh record, seed 1, no advert, 40 frames at the fixed step,
      // then the frame as drawn.
      const script = JSON.stringify([{frames: 40}, {screenshot: '/tmp/intro.png'}]);
      const scriptUrl = 'data:application/json;base64,' + Buffer.from(script).toString('base64');
      await page.goto(server.url + '?seed=1&device=pixel-7&ads=off&script=' + encodeURIComponent(scriptUrl));
      await page.waitForFunction(() => window.Module && Module.bankshot && Module.bankshot.result,
                                 null, {timeout: kWaitMs});
      const result = await page.evaluate(() => Module.bankshot.result);
      assert.deepEqual(result.errors.filter((e) => e.startsWith('bankshot:')), []);
      assert.equal(result.dump.state, 'Intro');
      const drawn = PNG.sync.read(Buffer.from(
          await page.evaluate(() => Module.bankshot.readFile('/tmp/intro.png')), 'base64'));
      writeFileSync(path.join(outDir, 'scripted-intro.png'), PNG.sync.write(drawn));
      const golden = PNG.sync.read(
          readFileSync(path.join(repo, 'tests/src/golden/images/pixel-7-intro.png')));
      const actual = quarter(drawn);
      assert.deepEqual([actual.width, actual.height], [golden.width, golden.height]);
      // WebGL on SwiftShader against the desktop's Mesa, and a box filter against the golden's:
      // a pixel differs when a channel is off by more than 40; at most 1 % may.
      let differing = 0;
      for (let p = 0; p < golden.width * golden.height; ++p) {
        let worst = 0;
        for (let c = 0; c < 3; ++c)
          worst = Math.max(worst, Math.abs(golden.data[p * 4 + c] - actual.rgb[p * 3 + c]));
        if (worst > 40) ++differing;
      }
      const share = differing / (golden.width * golden.height);
      assert.ok(share <= 0.01, `${(share * 100).toFixed(2)} % of the pixels differ`);
    } finally {
      await context.close();
    }
  });
});
