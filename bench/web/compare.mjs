// Browser builds' steady play frames measured turn about in one browser, so that whatever else
// the machine runs weighs on all alike: each build's page plays its first game, then later games
// go round the pages (each round starting one page further on), each measured inside its page
// as figures.mjs measures them. Keep a build's page with
//   mkdir -p /tmp/a && cp build/web/{*.wasm,*.js,*.data,*.html,*.webmanifest,*.png} /tmp/a
// Usage: node bench/web/compare.mjs DIR_A DIR_B... [--games N]. Prints one JSON object: per build
// the microseconds of a frame over its first game's flights and over the later games, and the
// median over the rounds of its later game's frame against the first build's. The machine's
// load varies a lot from game to game here: compare builds over many games (20 or more).
// A benchmark, not a test.
import path from 'node:path';

import {launch} from '../../tests/web/browser.mjs';
import {servePage} from '../../tests/web/page_server.mjs';

import {firstGameFlights, openFirstGame, playLaterGame} from './steady.mjs';

const args = process.argv.slice(2);
const at = args.indexOf('--games');
const games = at < 0 ? 10 : Number(args[at + 1]);
const dirs = args.filter((a, i) => !a.startsWith('--') && (at < 0 || i !== at + 1));
if (dirs.length < 2 || !(games > 0)) {
  console.error('usage: node bench/web/compare.mjs DIR_A DIR_B... [--games N]');
  process.exit(2);
}
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const us = (t) => Number((t.ms / t.n * 1000).toFixed(1));

// The pages not playing are frozen: their own frames (WebGL, drawn on the CPU here) would
// otherwise weigh on the one measured.
const freeze = (cdp, frozen) =>
    cdp.send('Page.setWebLifecycleState', {state: frozen ? 'frozen' : 'active'});

const servers = [];
const browser = await launch();
try {
  const builds = [];
  for (const dir of dirs) {
    const server = await servePage(path.resolve(dir));
    servers.push(server);
    const opened = await openFirstGame(browser, server.url);
    builds.push({dir, ...opened, first: await firstGameFlights(opened.page), later: {ms: 0, n: 0}});
    await freeze(opened.cdp, true);
  }
  const ratios = builds.map(() => []);
  for (let g = 0; g < games; ++g) {
    const round = [];
    // Each round starts one build further on, so that none always follows the same one.
    const order = builds.map((_, i) => builds[(i + g) % builds.length]);
    for (const b of order) {
      await freeze(b.cdp, false);
      const t = await playLaterGame(b.page, b.cdp);
      await freeze(b.cdp, true);
      b.later.ms += t.ms;
      b.later.n += t.n;
      round[builds.indexOf(b)] = t;
    }
    round.forEach((t, i) => ratios[i].push(us(t) / us(round[0])));
  }
  console.log(JSON.stringify({
    builds: builds.map((b, i) => ({dir: b.dir, firstGameUs: us(b.first), laterGamesUs: us(b.later),
                                   laterFrames: b.later.n,
                                   laterRatioToFirst: Number(median(ratios[i]).toFixed(3))})),
  }, null, 1));
} finally {
  await browser.close();
  for (const s of servers) s.stop();
}
