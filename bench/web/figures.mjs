// The browser build's figures, on Debian's chromium as a Pixel 7 (build first with tools/web.sh):
//   page weight      the build's files as a server sends them compressed (gzip -9 and brotli)
//   first frame      navigation start to the first drawn frame, a first visit and a second one
//                    (from the service worker's cache); the median of several fresh browsers
//   steady frame     a play frame with the ball in flight, run inside the page at the fixed step:
//                    without drawing over the flights to the game's end (the desktop's
//                    BM_PlayFrameInFlightNoDraw), and with the window's drawing (WebGL commands;
//                    the GPU's own work is not in it)
//   wasm heap        the WebAssembly memory after a played game
// Usage: node bench/web/figures.mjs [--runs N]. Prints one JSON object; a benchmark, not a test.
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

import {launch, pixel7} from '../../tests/web/browser.mjs';
import {buildDir, servePage} from '../../tests/web/page_server.mjs';
import {drawFirstLine, frames, stepUntilHeld, opened, tapButton, touch, until, worldOnPage} from
    '../../tests/web/play.mjs';

const runs = Number(process.argv[process.argv.indexOf('--runs') + 1]) || 5;
const warmGames = Number(process.argv[process.argv.indexOf('--games') + 1]) || 5;
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const round = (x, places = 2) => Number(x.toFixed(places));

function pageWeight() {
  const files = ['bankshot.wasm', 'bankshot.js', 'bankshot.data', 'page.js', 'index.html', 'sw.js',
                 'manifest.webmanifest'];
  const out = {files: {}, gzipMB: 0, brotliMB: 0};
  for (const f of files) {
    const bytes = readFileSync(path.join(buildDir, f));
    const gzip = gzipSync(bytes, {level: 9}).length;
    const brotli = brotliCompressSync(bytes, {
      params: {[constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length},
    }).length;
    out.files[f] = {raw: bytes.length, gzip, brotli};
    out.gzipMB += gzip / 1e6;
    out.brotliMB += brotli / 1e6;
  }
  out.gzipMB = round(out.gzipMB, 3);
  out.brotliMB = round(out.brotliMB, 3);
  return out;
}

async function firstFrames(browser, url) {
  const first = [], second = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext(pixel7);
    const page = await context.newPage();
    await opened(page, url);
    first.push(await page.evaluate(() => Module.bankshot.firstFrameAt));
    await page.evaluate(() => navigator.serviceWorker.ready);
    await opened(page, url);
    second.push(await page.evaluate(() => Module.bankshot.firstFrameAt));
    await context.close();
  }
  return {firstVisitMs: round(median(first), 0), secondVisitMs: round(median(second), 0),
          firstVisitRunsMs: first.map((x) => round(x, 0)),
          secondVisitRunsMs: second.map((x) => round(x, 0))};
}

async function steadyFrame(browser, url) {
  const context = await browser.newContext(pixel7);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await opened(page, url + '?seed=1&device=pixel-7');
  await until(page, 'the intro', (d) => d.state === 'Intro');
  await page.waitForTimeout(600);
  await tapButton(page, cdp, 'PlayButton');
  await stepUntilHeld(page);
  await until(page, 'the instructions', (d) => d.instructions === 'Showing');
  await drawFirstLine(page, cdp);
  await until(page, 'the ball off the line', (d) => d.sounds.includes('Bounce'));
  // The measured frames: the bounced ball's flight and every round after it until the game ends
  // (no line is drawn again), as the desktop's BM_PlayFrameInFlightNoDraw measures whole flights;
  // then a few drawn frames of the end window.
  const flight = await page.evaluate(() => {
    let ms = 0, n = 0;
    while (n < 3000 && Module.bankshot.dump().state === 'Playing') {
      ms += Module.bankshot.stepFrames(10, false) * 10;
      n += 10;
    }
    return {ms, n};
  });
  const noDraw = flight.ms / flight.n;
  const drawn = median(await page.evaluate(
      () => [1, 2, 3].map(() => Module.bankshot.stepFrames(5, true))));
  // Later games, as the desktop's benchmark measures them after one untimed game: the first
  // game also pays for everything done once (the mixer's copies of the clips, the first save, the
  // leaderboard's first write).
  const warm = {ms: 0, n: 0, games: 0};
  for (let g = 0; g < warmGames; ++g) {
    await tapButton(page, cdp, 'ReplayButton');
    await page.evaluate(() => {
      for (let i = 0; i < 600; ++i) {
        const d = Module.bankshot.dump();
        if (d.state === 'Playing' && d.balls[0].velocity[1] > 0) return;
        Module.bankshot.stepFrames(1, false);
      }
    });
    // A line across the lower half while the ball rises, as the desktop's benchmark draws it.
    const from = await worldOnPage(page, -6, -6);
    const to = await worldOnPage(page, 6, -8);
    await touch(cdp, 'touchStart', from);
    await frames(page, 1);
    await touch(cdp, 'touchMove', to);
    await frames(page, 1);
    await touch(cdp, 'touchEnd', to);
    await frames(page, 1);
    const game = await page.evaluate(() => {
      let ms = 0, n = 0;
      while (n < 1200 && Module.bankshot.dump().state === 'Playing') {
        ms += Module.bankshot.stepFrames(10, false) * 10;
        n += 10;
      }
      for (let i = 0; i < 30; ++i) Module.bankshot.stepFrames(1, false);  // the end window slides in
      return {ms, n};
    });
    warm.ms += game.ms;
    warm.n += game.n;
    ++warm.games;
  }
  const state = (await page.evaluate(() => Module.bankshot.dump())).state;
  const heap = await page.evaluate(() => Module.bankshot.heapBytes());
  await context.close();
  return {noDrawUs: round(noDraw * 1000, 1), frames: flight.n, drawnUs: round(drawn * 1000, 1),
          laterGamesNoDrawUs: warm.n ? round(warm.ms / warm.n * 1000, 1) : null,
          laterGamesFrames: warm.n, laterGames: warm.games,
          stateAfter: state,
          heapMB: round(heap / (1024 * 1024), 1)};
}

const server = await servePage();
const browser = await launch();
try {
  const weight = pageWeight();
  const start = await firstFrames(browser, server.url);
  const steady = await steadyFrame(browser, server.url);
  console.log(JSON.stringify({pageWeight: weight, firstFrame: start,
                              steadyPlayFrame: {noDrawUs: steady.noDrawUs, frames: steady.frames, drawnUs: steady.drawnUs,
                                                laterGamesNoDrawUs: steady.laterGamesNoDrawUs,
                                                laterGamesFrames: steady.laterGamesFrames,
                                                laterGames: steady.laterGames,
                                                stateAfter: steady.stateAfter},
                              wasmHeapMB: steady.heapMB}, null, 1));
} finally {
  await browser.close();
  server.stop();
}
