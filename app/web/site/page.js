// The page around the game: loading bar, storage, first-tap fullscreen and sound, the landscape
// hint, the console function, the service worker. The game itself is sirenhound.js/.wasm.
'use strict';
(function () {
  const MAX_PIXEL_RATIO = 2;   // a phone's 3x screen would cost more than 60 fps allows
  const PERSIST_DELAY_MS = 50; // a write is in the browser's storage within 100 ms
  const DATA = '/data';        // the game's data folder: the store, its log, records

  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  // Times are the page's own, from the start of its loading (performance.now()).
  const page = window.sirenhound = { started: false, ended: null, persistedWrite: 0, firstFrameMs: null };

  function fail(panel, text) {
    $('loading').style.display = 'none';
    if (text) $('why').textContent = text;
    $(panel).style.display = 'flex';
  }

  // Making a WebGL context takes a while (the browser may start its GPU process for it): the
  // game makes the one it draws in, and only a game that could not open its window makes a
  // second to tell whether WebGL 2 is missing.
  const noWebGL2 = () => typeof WebGL2RenderingContext === 'undefined' || !document.createElement('canvas').getContext('webgl2');
  if (typeof WebGL2RenderingContext === 'undefined') {
    fail('nogl');
    return;
  }

  // SDL sizes the canvas by the CSS size times the device's pixel ratio: the cap is applied
  // where it reads the ratio.
  const realRatio = window.devicePixelRatio || 1;
  Object.defineProperty(window, 'devicePixelRatio', { get: () => Math.min(realRatio, MAX_PIXEL_RATIO) });

  const args = new URLSearchParams(location.search).getAll('arg');

  // --- Storage: the data folder lives in IndexedDB; the game writes to memory and the page
  // copies it over after new writes, and when the page is hidden or closed.
  let syncing = false, again = false, timer = 0, requested = 0;
  function storeWrites() { return page.started ? Module._sirenhound_store_writes() : 0; }
  function persist() {
    timer = 0;
    if (syncing) { again = true; return; }
    syncing = true;
    const upTo = storeWrites();
    requested = Math.max(requested, upTo);
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn('Sirenhound: the browser did not take the saved data:', err);
      else if (upTo > page.persistedWrite) {
        page.persistedWrite = upTo;
        document.body.dataset.persisted = String(upTo);
        window.dispatchEvent(new CustomEvent('sirenhound-persisted', { detail: upTo }));
      }
      if (again) { again = false; persist(); }
    });
  }
  function watchWrites() {
    if (!timer && storeWrites() > requested) timer = setTimeout(persist, PERSIST_DELAY_MS);
  }
  page.persistNow = () => new Promise((resolve) => {
    const want = storeWrites();
    if (page.persistedWrite >= want) return resolve(page.persistedWrite);
    const done = () => { if (page.persistedWrite >= want) { window.removeEventListener('sirenhound-persisted', done); resolve(page.persistedWrite); } };
    window.addEventListener('sirenhound-persisted', done);
    requested = Math.max(requested, want);
    persist();
  });
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden' && page.started) persist(); });
  window.addEventListener('pagehide', () => { if (page.started) persist(); });

  // Started as soon as sirenhound.js has run, while its code and files still download: a fresh
  // profile's first IndexedDB takes a while to open. Main waits for it either way.
  let mounted = false;
  function mountStorage() {
    if (mounted) return;
    mounted = true;
    FS.mkdir(DATA);
    try {
      FS.mount(IDBFS, {}, DATA);
    } catch (e) {
      console.warn('Sirenhound: no browser storage; progress lasts for this visit only');
      return;
    }
    Module.addRunDependency('storage');
    FS.syncfs(true, (err) => {
      if (err) console.warn('Sirenhound: the saved data could not be read:', err);
      Module.removeRunDependency('storage');
    });
  }

  // --- First tap: sound, fullscreen and landscape, where the browser allows them. A finger
  // counts as the user's own act when it lifts (a mouse or a key when it goes down).
  let fullscreenAsked = false;
  function firstTouch(event) {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state !== 'running') ctx.resume().catch(() => {});
    if (event.type !== 'touchend' || fullscreenAsked) return;
    fullscreenAsked = true;
    const root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null)
        .catch(() => {});
    }
  }
  for (const type of ['touchend', 'mousedown', 'keydown']) window.addEventListener(type, firstTouch, { capture: true });
  page.audioState = () => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');

  // --- Tilt: the device's gravity, for tilt steering.
  window.addEventListener('devicemotion', (e) => {
    const g = e.accelerationIncludingGravity;
    if (page.started && g && g.x !== null) Module._sirenhound_tilt(g.x, g.y, g.z);
  });

  // --- The console: one request in (an object or its JSON), one answer out. A screenshot
  // without a file gives the canvas as a PNG data address.
  page.console = (request) => {
    const req = typeof request === 'string' ? JSON.parse(request) : Object.assign({}, request);
    const shot = req.cmd === 'screenshot' && !req.file;
    if (shot) req.file = '/tmp/console-shot.png';
    const answer = JSON.parse(Module.ccall('sirenhound_console', 'string', ['string'], [JSON.stringify(req)]));
    watchWrites();
    if (shot && answer.ok) {
      const bytes = FS.readFile(req.file);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      answer.png = 'data:image/png;base64,' + btoa(text);
      delete answer.file;
      FS.unlink(req.file);
    }
    return answer;
  };
  // Ends the run (a recording gets its end) and copies the data folder over, records and all.
  page.finish = () => { const code = Module._sirenhound_finish(); return new Promise((resolve) => FS.syncfs(false, () => resolve(code))); };
  page.readFile = (path) => FS.readFile(path, { encoding: 'utf8' });
  page.memory = () => ({
    wasm: HEAP8.buffer.byteLength,
    js: performance.memory ? performance.memory.usedJSHeapSize : 0,
  });
  page.frameWorkMs = () => Module._sirenhound_frame_work_ms();

  // --- The game.
  window.Module = {
    canvas,
    arguments: args,
    preRun: [() => {
      ENV.XDG_DATA_HOME = DATA;
      ENV.XDG_CONFIG_HOME = DATA + '/config';
      mountStorage();  // where the script's load event came after its files
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) $('fill').style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (text) $('status').textContent = text.replace(/\(.*\)/, '').trim() || 'Loading';
    },
    onGameStart: () => {
      page.started = true;
      $('loading').style.display = 'none';
      document.body.classList.add('playing');
      window.dispatchEvent(new Event('resize'));  // SDL takes the canvas's size from the page now
      setInterval(watchWrites, PERSIST_DELAY_MS);
    },
    onFirstFrame: () => { page.firstFrameMs = performance.now(); },
    onGameEnd: (code) => {
      page.ended = code;
      if (code !== 0 && noWebGL2()) fail('nogl');
      else if (code !== 0) fail('failed', 'The game ended with code ' + code + '; the log is in the browser console.');
    },
    onAbort: (what) => fail('failed', String(what)),
  };

  const script = document.createElement('script');
  script.src = 'sirenhound.js';
  // An audio context takes a while to make (the browser starts its audio for it): made while the
  // storage opens and the code compiles, SDL takes it instead of making its own in a frame.
  function makeAudioContext() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (Context && !Module.SDL2) Module.SDL2 = { audioContext: new Context() };
  }
  script.onload = () => {
    mountStorage();
    makeAudioContext();
  };
  script.onerror = () => fail('failed', 'The game could not be downloaded.');
  document.body.appendChild(script);

  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Sirenhound: no offline copy:', e));
  }
})();
