// The browser build's figures, on Debian's chromium as a Pixel 7 (build first with tools/web.sh):
//   page weight      the build's files as a server sends them compressed (gzip -9 and brotli)
//   first frame      navigation start to the first drawn frame, a first visit and a second one
//                    (from the service worker's cache); the median of several fresh browsers
//   steady frame     a play frame with the ball in flight, run inside the page at the fixed step:
//                    without drawing over the flights to the game's end (the desktop's
//                    BM_PlayFrameInFlightNoDraw), and with the window's drawing (WebGL commands;
//                    the GPU's own work is not in it)
//   wasm heap        the WebAssembly memory after a played game
// Usage: node bench/web/figures.mjs [--runs N] [--games N] [--build DIR] [--steady]. Prints one
// JSON object; a benchmark, not a test. --build measures a kept copy of a build's page
// (compare.mjs measures several turn about); --steady measures only the steady frame;
// --profile N adds the N functions that take most of the later games' frames, and
// --profile-out FILE keeps the whole profile (for chromium's DevTools).
import {readFileSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

import {launch, pixel7} from '../../tests/web/browser.mjs';
import {buildDir, servePage} from '../../tests/web/page_server.mjs';
import {opened} from '../../tests/web/play.mjs';

import {firstGameFlights, openFirstGame, playLaterGame} from './steady.mjs';

const option = (name) => {
  const at = process.argv.indexOf(name);
  return at < 0 ? undefined : process.argv[at + 1];
};
const runs = Number(option('--runs')) || 5;
const warmGames = Number(option('--games')) || 5;
const root = option('--build') ? path.resolve(option('--build')) : buildDir;
const steadyOnly = process.argv.includes('--steady');
const profileTop = Number(option('--profile')) || (option('--profile-out') ? 20 : 0);
const profileOut = option('--profile-out');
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
    const bytes = readFileSync(path.join(root, f));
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
  const {context, page, cdp} = await openFirstGame(browser, url);
  const flight = await firstGameFlights(page);
  const noDraw = flight.ms / flight.n;
  const drawn = median(await page.evaluate(
      () => [1, 2, 3].map(() => Module.bankshot.stepFrames(5, true))));
  // Later games, as the desktop's benchmark measures them after one untimed game: the first
  // game also pays for everything done once (the mixer's copies of the clips, the first save, the
  // leaderboard's first write).
  const warm = {ms: 0, n: 0, games: 0};
  if (profileTop) {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', {interval: 50});
    await cdp.send('Profiler.start');
  }
  for (let g = 0; g < warmGames; ++g) {
    const game = await playLaterGame(page, cdp);
    warm.ms += game.ms;
    warm.n += game.n;
    ++warm.games;
  }
  const split = profileTop ? frameSplit((await cdp.send('Profiler.stop')).profile) : undefined;
  const state = (await page.evaluate(() => Module.bankshot.dump())).state;
  const heap = await page.evaluate(() => Module.bankshot.heapBytes());
  await context.close();
  return {noDrawUs: round(noDraw * 1000, 1), frames: flight.n, drawnUs: round(drawn * 1000, 1),
          laterGamesNoDrawUs: warm.n ? round(warm.ms / warm.n * 1000, 1) : null,
          laterGamesFrames: warm.n, laterGames: warm.games,
          stateAfter: state,
          heapMB: round(heap / (1024 * 1024), 1), split};
}

// Where the measured frames' time goes, from a sampled profile of the later games: each
// function's own time (its samples without its callees') in the frames run by
// bankshot_bench_frames, as a share of them, the largest first. Names need a build linked with
// the functions' names (BANKSHOT_WEB_PROFILING=ON).
function frameSplit(profile) {
  if (profileOut) writeFileSync(profileOut, JSON.stringify(profile));
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const inFrame = new Map();
  const measured = (id) => {
    if (inFrame.has(id)) return inFrame.get(id);
    const name = byId.get(id).callFrame.functionName;
    const up = parent.get(id);
    const yes = name.includes('bankshot_bench_frames') || (up !== undefined && measured(up));
    inFrame.set(id, yes);
    return yes;
  };
  const self = new Map();
  let total = 0;
  profile.samples.forEach((id, i) => {
    if (!measured(id)) return;
    const dt = profile.timeDeltas[i + 1] ?? 0;
    const name = byId.get(id).callFrame.functionName || '(anonymous)';
    self.set(name, (self.get(name) || 0) + dt);
    total += dt;
  });
  return [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, profileTop)
      .map(([name, us]) => ({name, share: round(us / total, 3)}));
}

const server = await servePage(root);
const browser = await launch();
try {
  const weight = pageWeight();
  const start = steadyOnly ? null : await firstFrames(browser, server.url);
  const steady = await steadyFrame(browser, server.url);
  console.log(JSON.stringify({pageWeight: weight, firstFrame: start,
                              steadyPlayFrame: {noDrawUs: steady.noDrawUs, frames: steady.frames, drawnUs: steady.drawnUs,
                                                laterGamesNoDrawUs: steady.laterGamesNoDrawUs,
                                                laterGamesFrames: steady.laterGamesFrames,
                                                laterGames: steady.laterGames,
                                                stateAfter: steady.stateAfter,
                                                split: steady.split},
                              wasmHeapMB: steady.heapMB}, null, 1));
} finally {
  await browser.close();
  server.stop();
}
