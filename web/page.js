// The page around the game: checks for WebGL 2, fetches the build's files with a progress bar (and
// retries), keeps the player's record in IndexedDB (the data folder is mounted on it before the
// first frame and written back after every save), unlocks sound on the first touch, and offers
// the game to scripts: Module.bankshot (see the README's "Play in a browser").
//
// The address takes the desktop's options: ?seed=N, ?device=NAME (pretend to be that phone),
// ?ads=fill|nofill|off, ?leaderboard=ok|fail|offline, ?verbose=1, and ?script=URL to run an
// automation script (with ?frames=N, ?games=N) whose dump is then at Module.bankshot.result.
'use strict';
(() => {
  const params = new URLSearchParams(location.search);
  const el = (id) => document.getElementById(id);
  const dataFolder = '/libsdl';  // where SDL keeps the app's files in the browser

  function showMessage(text) {
    el('loading').style.display = 'none';
    const box = el('message');
    box.textContent = text;
    box.style.display = 'block';
  }
  let noticeTimer = 0;
  function notice(text, seconds = 6) {
    const box = el('notice');
    box.textContent = text;
    box.style.display = 'block';
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { box.style.display = 'none'; }, seconds * 1000);
  }

  const api = {
    frames: 0,          // frames drawn
    stepMs: [],         // how long the last frames took to run, in milliseconds (up to 600)
    firstFrameAt: 0,    // performance.now() when the first frame was drawn
    errors: [],         // the game's standard error, line by line
    flushes: 0,         // writes of the data folder to IndexedDB
    storage: 'pending', // 'indexeddb', or 'refused' when the browser keeps nothing
    result: null,       // a scripted run's outcome: {errors, dump}
  };

  if (!document.createElement('canvas').getContext('webgl2')) {
    showMessage('Bankshot needs WebGL 2, which this browser does not have or has switched off. ' +
                'Try a current version of Chrome, Firefox, Edge or Safari.');
    return;
  }
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(
        (e) => console.warn('bankshot: no offline play: ' + e));
  }

  // --- Loading, with progress and retries ---
  const files = ['bankshot.js', 'bankshot.wasm', 'bankshot.data'];
  const received = {}, sizes = {};
  function progress() {
    let got = 0, total = 0;
    for (const f of files) {
      got += received[f] || 0;
      total += sizes[f] || 0;
    }
    const share = total > 0 ? Math.min(1, got / total) : 0;
    el('bar').firstElementChild.style.width = (share * 100).toFixed(1) + '%';
  }
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  async function fetchBytes(url, tries = 3) {
    let last;
    for (let attempt = 1; attempt <= tries; ++attempt) {
      try {
        const response = await fetch(url);
        if (!response.ok) throw new Error('the server answered ' + response.status);
        sizes[url] = Number(response.headers.get('content-length')) || sizes[url] || 0;
        const reader = response.body.getReader();
        const parts = [];
        received[url] = 0;
        for (;;) {
          const {done, value} = await reader.read();
          if (done) break;
          parts.push(value);
          received[url] += value.length;
          if (received[url] > sizes[url]) sizes[url] = received[url];
          progress();
        }
        const bytes = new Uint8Array(received[url]);
        let at = 0;
        for (const p of parts) { bytes.set(p, at); at += p.length; }
        return bytes;
      } catch (e) {
        last = e;
        el('status').textContent = 'Loading… (trying again)';
        if (attempt < tries) await sleep(400 * attempt);
      }
    }
    throw new Error(url + ' could not be loaded (' + (last && last.message) + ')');
  }

  // --- The record in IndexedDB ---
  function mountStorage() {
    const FS = Module.FS;
    FS.mkdir(dataFolder);
    let refusal = null;
    try {
      if (!window.indexedDB) throw new Error('this browser keeps no IndexedDB');
      FS.mount(Module.IDBFS, {}, dataFolder);
    } catch (e) {
      refusal = e;
    }
    const refused = (e) => {
      api.storage = 'refused';
      console.warn('bankshot: storage refused: ' + e);
      notice('This browser keeps no data for this page (a private window?): play on, but the ' +
             'record, gems and balls cannot be kept.', 10);
    };
    if (refusal) { refused(refusal); return; }
    Module.addRunDependency('storage');
    FS.syncfs(true, (e) => {
      if (e) refused(e);
      else { api.storage = 'indexeddb'; watchSaves(); }
      Module.removeRunDependency('storage');
    });
  }
  // Every file the game writes, renames or deletes in its folder is written back at once; writes
  // that come while one is on its way are taken by the next.
  let flushing = false, again = false;
  function flush() {
    if (flushing) { again = true; return; }
    flushing = true;
    Module.FS.syncfs(false, (e) => {
      flushing = false;
      if (e) {
        console.warn('bankshot: the record could not be written: ' + e);
        notice('The record could not be kept: the browser refused to store it.');
      } else {
        ++api.flushes;
      }
      if (again) { again = false; flush(); }
    });
  }
  function watchSaves() {
    const FS = Module.FS;
    const ours = (path) => typeof path === 'string' && path.startsWith(dataFolder + '/');
    let queued = false;
    const changed = (path) => {
      if (!ours(path) || queued) return;
      queued = true;
      queueMicrotask(() => { queued = false; flush(); });
    };
    // The file system's own calls, which the game's writes, renames and deletes all go through.
    const after = (name, pathOf) => {
      const original = FS[name];
      FS[name] = function (...args) {
        const result = original.apply(this, args);
        changed(pathOf(...args));
        return result;
      };
    };
    after('write', (stream) => stream && stream.path);
    after('close', (stream) => stream && stream.path);
    after('rename', (from, to) => (ours(from) ? from : to));
    after('unlink', (path) => path);
  }

  // --- Sound: browsers start it only after the player's first touch ---
  function unlockAudio() {
    const sdl = Module.SDL2;
    const context = sdl && sdl.audioContext;
    if (!context || context.state === 'running') return;
    context.resume().catch((e) => notice('Sound is off: the browser did not allow it (' + e.message + ').'));
  }
  for (const type of ['pointerdown', 'touchend', 'keydown'])
    document.addEventListener(type, unlockAudio, {capture: true, passive: true});
  if (!window.AudioContext && !window.webkitAudioContext)
    notice('Sound is off: this browser has no Web Audio.');

  // No page gestures while playing: no menu, no pinch, no pull to refresh.
  document.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  document.addEventListener('touchmove', (e) => e.preventDefault(), {passive: false});

  // --- The game's command line, from the address ---
  const args = [];
  for (const name of ['seed', 'device', 'ads', 'leaderboard', 'frames', 'games']) {
    if (params.has(name)) args.push('--' + name, params.get(name));
  }
  if (params.get('verbose') === '1') args.push('--verbose');
  const scripted = params.has('script');
  if (scripted) {
    args.push('--script', '/tmp/script.json', '--dump-state', '/tmp/dump.json',
              '--data-dir', '/tmp/scripted-data');
  }

  function firstFrame() {
    api.firstFrameAt = performance.now();
    el('loading').style.display = 'none';
  }

  const Module = (window.Module = {
    canvas: el('canvas'),
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => {
      console.warn(text);
      api.errors.push(text);
    },
    preRun: [],
    postRun: [],
    onAbort: (what) => showMessage('Bankshot stopped (' + what + '). Reload the page to play again.'),
    // Called by the frame loop after each frame, with the milliseconds it took to run.
    onFrame: (stepMs) => {
      if (api.frames++ === 0) firstFrame();
      api.stepMs.push(stepMs);
      if (api.stepMs.length > 600) api.stepMs.shift();
    },
    bankshot: api,
  });

  // The game's own answers, as JSON text. Called directly (not through ccall, which waits for the
  // frame loop's pause to end and so would answer only later).
  const answer = (pointer) => JSON.parse(Module.UTF8ToString(pointer));
  const withText = (text, use) => {
    const size = text.length * 4 + 1;
    const at = Module._malloc(size);
    try {
      Module.stringToUTF8(text, at, size);
      return use(at);
    } finally {
      Module._free(at);
    }
  };
  api.dump = () => answer(Module._bankshot_state_dump());
  api.buttonAt = (name) => withText(name, (at) => answer(Module._bankshot_button_at(at)));
  api.worldAt = (x, y) => answer(Module._bankshot_world_at(x, y));
  // Runs the game on by n frames of the fixed step at once, drawn or not, as the automation
  // interface does; answers the milliseconds a frame took (bench/web/figures.mjs, tests/web).
  api.stepFrames = (n, draw) => Module._bankshot_bench_frames(n, draw ? 1 : 0);
  api.heapBytes = () => Module.HEAP8.buffer.byteLength;
  // A share of the canvas (as buttonAt and worldAt answer) in the page's CSS pixels.
  api.toClient = (at) => {
    const r = Module.canvas.getBoundingClientRect();
    return {x: r.left + at.x * r.width, y: r.top + at.y * r.height};
  };
  api.readFile = (path) => {
    const bytes = Module.FS.readFile(path);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  };

  Module.preRun.push(mountStorage);
  (async () => {
    let script = null;
    try {
      if (scripted) {
        const response = await fetch(params.get('script'));
        if (!response.ok) throw new Error('the script ' + params.get('script') + ' could not be loaded (' + response.status + ')');
        script = await response.text();
      }
      const [code, wasm, data] = await Promise.all(files.map((f) => fetchBytes(f)));
      Module.wasmBinary = wasm.buffer;
      Module.getPreloadedPackage = () => data.buffer;
      // The game stopped before its first frame (a bad option in the address): its own words.
      Module.postRun.push(() => {
        const said = api.errors.filter((e) => e.startsWith('bankshot: '));
        if (!scripted && api.frames === 0 && said.length)
          showMessage('Bankshot could not start: ' + said.map((e) => e.slice(10)).join(' '));
      });
      if (script !== null) {
        Module.preRun.push(() => Module.FS.writeFile('/tmp/script.json', script));
        Module.postRun.push(() => {
          let dump = null;
          try { dump = JSON.parse(new TextDecoder().decode(Module.FS.readFile('/tmp/dump.json'))); } catch (e) { dump = null; }
          api.result = {errors: api.errors.slice(), dump};
          el('loading').style.display = 'none';
        });
      }
      el('status').textContent = 'Starting…';
      const tag = document.createElement('script');
      tag.src = URL.createObjectURL(new Blob([code], {type: 'text/javascript'}));
      tag.onerror = () => showMessage('Bankshot could not start: its script did not run.');
      document.body.appendChild(tag);
    } catch (e) {
      showMessage('Bankshot could not be loaded: ' + e.message + '. Check the connection and reload the page.');
    }
  })();
})();
