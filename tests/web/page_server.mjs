// The browser build served on 127.0.0.1 for a test or a benchmark: tools/web/serve.py on a free
// port, stopped when the caller is done.
import {spawn} from 'node:child_process';
import {existsSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '..', '..');
export const buildDir = path.join(repo, 'build', 'web');

// root: another folder holding a build's page (a kept copy, for comparing two builds).
export async function servePage(root = buildDir) {
  if (!existsSync(path.join(root, 'bankshot.wasm')))
    throw new Error(`no browser build in ${root}: run tools/web.sh first`);
  const server = spawn('python3',
                       [path.join(repo, 'tools', 'web', 'serve.py'), '--port', '0', '--root', root],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  const url = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = text.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (found) resolve(found[0]);
    });
    server.on('exit', (code) => reject(new Error(`serve.py stopped (${code}) before it listened`)));
  });
  return {url, stop: () => server.kill()};
}
