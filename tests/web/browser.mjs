// Debian's chromium (never a downloaded browser) driven by playwright-core, for the browser
// build's end-to-end test and benchmarks. The browser is found on PATH, or named by CHROMIUM.
import {execFileSync} from 'node:child_process';
import {chromium} from 'playwright-core';

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('no chromium on PATH (tools/setup.sh --web installs Debian\'s); or set CHROMIUM');
}

// WebGL 2 through SwiftShader: a real GL pipeline with no GPU. No background traffic: this
// machine has no network beyond the page's own server.
export async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: [
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic', '--disable-features=MediaRouter',
    ],
  });
}

// The phone the test plays on: the size, pixel ratio and touch of a Pixel 7.
export const pixel7 = {
  viewport: {width: 412, height: 915},
  screen: {width: 412, height: 915},
  deviceScaleFactor: 2.625,
  isMobile: true,
  hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) ' +
      'Chrome/156.0.0.0 Mobile Safari/537.36',
};
