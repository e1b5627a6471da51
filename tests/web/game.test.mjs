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
import {drawFirstLine, stepUntilHeld, frames, kWaitMs, opened, setHidden, tapButton, until} from './play.mjs';
import {buildDir, repo, servePage} from './page_server.mjs';

const outDir = path.join(buildDir, 'test-output');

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

describe('the browser build on a phone', () => {
  let context, page, cdp, best;

  before(async () => {
    context = await browser.newContext(pixel7);
    page = await context.newPage();
    page.on('pageerror', (e) => console.error('page error: ' + e));
    cdp = await context.newCDPSession(page);
  });
  after(() => context?.close());

  test('fills the phone\'s screen, one canvas pixel to each of the screen\'s', async () => {
    await opened(page, server.url);
    const first = await until(page, 'the intro', (d) => d.state === 'Intro');
    assert.equal(first.record.BestScore, 0);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(canvas, [Math.floor(412 * 2.625), Math.floor(915 * 2.625)]);
    const scroll = await page.evaluate(() => [document.documentElement.scrollHeight, innerHeight]);
    assert.ok(scroll[0] <= scroll[1], 'nothing to scroll');
    await page.waitForTimeout(600);
    await page.screenshot({path: path.join(outDir, 'phone-intro.png')});
  });

  test('plays the first game with touches: Play, a line, a basket', async () => {
    // As the phone profile the desktop's tests play on, so the README's line scores here too.
    await opened(page, server.url + '?seed=1&device=pixel-7');
    await until(page, 'the intro', (d) => d.state === 'Intro');

    await tapButton(page, cdp, 'PlayButton');
    await stepUntilHeld(page);
  await until(page, 'the instructions', (d) => d.instructions === 'Showing');
    await drawFirstLine(page, cdp, () => page.screenshot({path: path.join(outDir, 'phone-line.png')}));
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
    await opened(page, server.url + '?seed=1&device=pixel-7');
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
      // The press may bring the interstitial advert first: closed as a player would, and Play
      // again.
      let state = await until(page, 'play or an advert',
                              (d) => d.state === 'Playing' || d.ads.interstitial === 'showing');
      if (state.state !== 'Playing') {
        await tapButton(page, cdp, 'Button_CloseAd');
        await until(page, 'the advert closed', (d) => d.ads.interstitial !== 'showing');
        await page.waitForTimeout(600);
        await tapButton(page, cdp, 'PlayButton');
      }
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
          readFileSync(path.join(repo, 'tests/golden/images/pixel-7-intro.png')));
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

describe('the page says what is wrong', () => {
  const message = (page) => page.locator('#message');

  test('without WebGL 2 it says so and loads nothing', async () => {
    const context = await browser.newContext(pixel7);
    try {
      await context.addInitScript(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
        };
      });
      const page = await context.newPage();
      await page.goto(server.url);
      await message(page).waitFor({state: 'visible', timeout: kWaitMs});
      assert.match(await message(page).textContent(), /needs WebGL 2/);
      assert.equal(await page.evaluate(() => typeof Module), 'undefined');
    } finally {
      await context.close();
    }
  });

  test('a file that will not load is tried again, then named', async () => {
    // No service worker: it would fetch the file itself, past the page's failing route.
    const context = await browser.newContext({...pixel7, serviceWorkers: 'block'});
    try {
      const page = await context.newPage();
      let tries = 0;
      await page.route('**/bankshot.data', (route) => {
        ++tries;
        return route.abort('connectionrefused');
      });
      await page.goto(server.url);
      await message(page).waitFor({state: 'visible', timeout: kWaitMs});
      assert.match(await message(page).textContent(), /bankshot\.data could not be loaded/);
      assert.equal(tries, 3);
    } finally {
      await context.close();
    }
  });

  test('a bad option in the address is named, in the game\'s own words', async () => {
    const context = await browser.newContext(pixel7);
    try {
      const page = await context.newPage();
      await page.goto(server.url + '?seed=abc');
      await message(page).waitFor({state: 'visible', timeout: kWaitMs});
      assert.match(await message(page).textContent(), /--seed: a whole number of 0 or more/);
    } finally {
      await context.close();
    }
  });

  test('with storage refused the game plays on and says the record cannot be kept', async () => {
    const context = await browser.newContext(pixel7);
    try {
      await context.addInitScript(() => {
        Object.defineProperty(window, 'indexedDB', {value: undefined});
      });
      const page = await context.newPage();
      await opened(page, server.url + '?seed=1');
      await until(page, 'the intro', (d) => d.state === 'Intro');
      assert.equal(await page.evaluate(() => Module.bankshot.storage), 'refused');
      assert.match(await page.locator('#notice').textContent(), /cannot be kept/);
    } finally {
      await context.close();
    }
  });
});
