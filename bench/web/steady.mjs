// The steady play frame in the page, in the steps the browser figures (figures.mjs) and the
// comparison of two builds (compare.mjs) share: the first game up to its bounced ball, that
// game's flights, and a later game, each measured inside the page at the fixed step without
// drawing (the window leaves the frame meanwhile).
import {pixel7} from '../../tests/web/browser.mjs';
import {drawFirstLine, dump, stepUntilHeld, opened, tapButton, touch, until, worldOnPage} from
    '../../tests/web/play.mjs';

// A fresh page on seed 1 as a Pixel 7, its first game played to the ball bounced off the line.
export async function openFirstGame(browser, url) {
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
  return {context, page, cdp};
}

// The first game's frames from the bounce to its end (no line is drawn again), as the desktop's
// BM_PlayFrameInFlightNoDraw measures whole flights: {ms, n}, the total and the frames.
export const firstGameFlights = (page) => page.evaluate(() => {
  let ms = 0, n = 0;
  while (n < 3000 && Module.bankshot.dump().state === 'Playing') {
    ms += Module.bankshot.stepFrames(10, false) * 10;
    n += 10;
  }
  return {ms, n};
});

async function closeAdvert(page, cdp) {
  await tapButton(page, cdp, 'Button_CloseAd');
  await until(page, 'the advert closed', (d) => d.ads.interstitial !== 'showing');
}

// One later game from the end window, as the desktop's benchmark plays them: replay, a line
// across the lower half while the ball rises, then the frames to the game's end measured
// ({ms, n}) and the end window let slide in.
export async function playLaterGame(page, cdp) {
  // The interstitial advert comes now and then between games (on a timer of its own, so more
  // often the slower the games go by): closed as a player would, then Replay again.
  const advert = async () => (await dump(page)).ads.interstitial === 'showing';
  if (await advert()) await closeAdvert(page, cdp);
  await tapButton(page, cdp, 'ReplayButton');
  const after = await until(page, 'play or an advert',
                            (d) => d.state === 'Playing' || d.ads.interstitial === 'showing');
  if (after.state !== 'Playing') {
    await closeAdvert(page, cdp);
    await tapButton(page, cdp, 'ReplayButton');
  }
  await page.evaluate(() => {
    for (let i = 0; i < 600; ++i) {
      const d = Module.bankshot.dump();
      if (d.state === 'Playing' && d.balls[0].velocity[1] > 0) return;
      Module.bankshot.stepFrames(1, false);
    }
  });
  const from = await worldOnPage(page, -6, -6);
  const to = await worldOnPage(page, 6, -8);
  // Each touch taken in by one frame of the fixed step, so the line meets the ball at the same
  // point of its rise whatever the page's own frames take, and two builds play the same games.
  const step = () => page.evaluate(() => Module.bankshot.stepFrames(1, true));
  await touch(cdp, 'touchStart', from);
  await step();
  await touch(cdp, 'touchMove', to);
  await step();
  await touch(cdp, 'touchEnd', to);
  await step();
  return page.evaluate(() => {
    let ms = 0, n = 0;
    while (n < 1200 && Module.bankshot.dump().state === 'Playing') {
      ms += Module.bankshot.stepFrames(10, false) * 10;
      n += 10;
    }
    for (let i = 0; i < 30; ++i) Module.bankshot.stepFrames(1, false);  // the end window slides in
    return {ms, n};
  });
}
