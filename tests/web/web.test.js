// The web build in headless Chromium: the page, the game through touches, storage that survives
// reloads and a killed browser, the offline copy, sound after the first touch, and a record
// replayed in the browser. Needs build/web/site (tools/web/build.sh) and the desktop binary
// (SIRENHOUND_DESKTOP) for the drive it is compared with.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const { spawn } = require('node:child_process');
const { Browser } = require('./browser.js');
const { serve } = require('./site.js');
const { decodePng, colourCount } = require('./png.js');

const ROOT = path.resolve(__dirname, '../..');
const SITE = process.env.SIRENHOUND_SITE || path.join(ROOT, 'build/web/site');
const DESKTOP = process.env.SIRENHOUND_DESKTOP || path.join(ROOT, 'build/sanitize/app/sirenhound');
const WIDTH = 1280, HEIGHT = 720;
const PEDAL_FRAMES = 120;

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'sirenhound-web-'));
let site;
test.before(async () => { site = await serve(SITE); });
test.after(async () => { await site.close(); fs.rmSync(scratch, { recursive: true, force: true }); });

function address(args = []) {
  return site.url + (args.length ? '?' + args.map((a) => 'arg=' + encodeURIComponent(a)).join('&') : '');
}

// A page of a browser on its own profile, at 1280x720 with touch, the game started.
async function openGame(browser, args) {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.goto(address(args));
  await page.waitFor('window.sirenhound && (sirenhound.started || sirenhound.ended !== null)');
  assert.equal(await page.eval('sirenhound.ended'), null, 'the game did not start: ' + page.errors.join(' | '));
  return page;
}

const profile = (name) => path.join(scratch, name);
const sceneOf = async (page) => (await page.console({ cmd: 'scene' })).name;
const step = (page, frames) => page.console({ cmd: 'step', frames });

// The middle of a UI object, in CSS pixels from the top-left (the console's rectangles are
// screen pixels from the bottom-left).
async function centreOf(page, object) {
  const [x0, y0, x1, y1] = (await page.console({ cmd: 'get', object, property: 'screen_rect' })).value;
  return { x: (x0 + x1) / 2, y: HEIGHT - (y0 + y1) / 2 };
}

// A finger's tap on a button, as the browser's own touch events, and the frames to see it.
async function tap(page, object, seconds = 0.3) {
  const at = await centreOf(page, object);
  await page.touch('touchStart', at.x, at.y);
  await step(page, 2);
  await page.touch('touchEnd', at.x, at.y);
  await page.console({ cmd: 'step', seconds });  // the next panel opens
}

// The desktop build's console over standard input and output.
function desktopConsole(args) {
  const proc = spawn(DESKTOP, ['--headless', '--automation', '--prefs', path.join(scratch, 'desktop.db'), ...args],
    { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = readline.createInterface({ input: proc.stdout });
  const waiting = [];
  lines.on('line', (line) => waiting.shift()(JSON.parse(line)));
  return {
    console: (req) => new Promise((resolve, reject) => {
      waiting.push((a) => (a.ok ? resolve(a) : reject(new Error(`${JSON.stringify(req)}: ${a.error}`))));
      proc.stdin.write(JSON.stringify(req) + '\n');
    }),
    end: () => new Promise((resolve) => { proc.on('exit', resolve); proc.stdin.end(); }),
  };
}

// Level 3 from its start: the intro skipped, then the GO pedal held for PEDAL_FRAMES frames;
// how far the truck went. `press` puts a finger down or up at a UI object.
async function driveWithThePedal(game, press) {
  await game.console({ cmd: 'step', frames: 3 });
  await press('Canvas/SkipOverlay/Skip', 'down');
  await game.console({ cmd: 'step', frames: 2 });
  await press('Canvas/SkipOverlay/Skip', 'up');
  await game.console({ cmd: 'step', frames: 30 });
  const from = (await game.console({ cmd: 'get', object: 'Trucks/Truck0', property: 'position' })).value;
  await press('Canvas/HUD/Accelerate', 'down');
  await game.console({ cmd: 'step', frames: PEDAL_FRAMES });
  await press('Canvas/HUD/Accelerate', 'up');
  const to = (await game.console({ cmd: 'get', object: 'Trucks/Truck0', property: 'position' })).value;
  return Math.hypot(to[0] - from[0], to[1] - from[1], to[2] - from[2]);
}

test('the page loads without console errors, its loading bar leads to the menu, and sound starts with the first touch', async () => {
  const browser = await Browser.launch(profile('menu'));
  try {
    const page = await openGame(browser, []);
    assert.ok(await page.eval('document.getElementById("loading").style.display === "none"'));
    await page.waitFor('sirenhound.firstFrameMs !== null');
    // The loading scene's bar runs for its designed time on real frames.
    await page.waitFor('sirenhound.console({cmd: "scene"}).name === "newsp"', 30000);
    assert.notEqual(await page.eval('sirenhound.audioState()'), 'running', 'no sound may start before a touch');
    await page.touch('touchStart', 20, HEIGHT - 20);
    await page.touch('touchEnd', 20, HEIGHT - 20);
    await page.waitFor('sirenhound.audioState() === "running"', 10000);
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.kill();
  }
});

test('a level started by touches on the menu, and level 3 driven by a held GO pedal as far as on the desktop', async () => {
  const browser = await Browser.launch(profile('touches'));
  try {
    let page = await openGame(browser, ['--automation']);
    await page.console({ cmd: 'prefs', key: 'levels', set: 2 });  // levels 1 and 2 done: 3 is open
    await step(page, 1);
    assert.equal(await sceneOf(page), 'Loading');
    await page.console({ cmd: 'step', seconds: 6.5 });
    assert.equal(await sceneOf(page), 'newsp');
    await tap(page, 'Canvas/MainMenu/play');
    await tap(page, 'Canvas/Garage/Select');
    await tap(page, 'Canvas/Kennel/Select', 4);  // the level list comes with a full-screen ad, which takes every touch
    await tap(page, 'Canvas/LevelSelect/Buttons/Level3');
    await page.console({ cmd: 'step', seconds: 5 });
    assert.equal(await sceneOf(page), 'GamePlay');
    assert.equal((await page.console({ cmd: 'state' })).Current_level, 3);

    page = await openGame(browser, ['--automation', '--scene', 'GamePlay', '--level', '3']);
    const inBrowser = await driveWithThePedal(page, async (object, phase) => {
      const at = await centreOf(page, object);
      await page.touch(phase === 'down' ? 'touchStart' : 'touchEnd', at.x, at.y);
    });
    const shot = await page.console({ cmd: 'screenshot' });
    const png = decodePng(Buffer.from(shot.png.split(',')[1], 'base64'));
    assert.equal(png.width, WIDTH);
    assert.ok(colourCount(png) > 20, 'the drive\'s picture is blank');
    assert.deepEqual(page.errors, []);

    const desktop = desktopConsole(['--scene', 'GamePlay', '--level', '3']);
    const onDesktop = await driveWithThePedal(desktop, async (object, phase) => {
      const [x0, y0, x1, y1] = (await desktop.console({ cmd: 'get', object, property: 'screen_rect' })).value;
      await desktop.console({ cmd: 'touch', phase, x: (x0 + x1) / 2, y: (y0 + y1) / 2, pointer: 1 });
    });
    await desktop.end();
    assert.ok(onDesktop > 5, `the truck hardly moved on the desktop (${onDesktop})`);
    assert.ok(Math.abs(inBrowser - onDesktop) <= 0.01 * onDesktop, `browser ${inBrowser} m, desktop ${onDesktop} m`);
  } finally {
    await browser.kill();
  }
});

// What the page sends to the speakers, read through an analyser put between the game's audio
// node and the output before the page runs.
const AUDIO_TAP = `(() => {
  const connect = AudioNode.prototype.connect;
  const taps = [];
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const tap = this.context.createAnalyser();
      tap.fftSize = 4096;
      connect.call(this, tap);
      taps.push(tap);
    }
    return connect.call(this, target, ...rest);
  };
  window.__heard = () => {
    const samples = new Float32Array(4096);
    let sum = 0, n = 0;
    for (const tap of taps) {
      tap.getFloatTimeDomainData(samples);
      for (const v of samples) { sum += v * v; ++n; }
    }
    return n ? Math.sqrt(sum / n) : 0;
  };
})();`;
const AUDIBLE = 0.01, SILENT = 1e-4;

// The loudest of a few looks at the output over `ms` of real time.
async function loudest(page, ms) {
  let top = 0;
  for (const until = Date.now() + ms; Date.now() < until;) {
    top = Math.max(top, await page.eval('__heard()'));
    await new Promise((r) => setTimeout(r, 100));
  }
  return top;
}

// Real frames here: the page's own animation frames, a finger down a moment as a player's is.
// The lifted finger is the game's to handle at its next frame, so every check waits for what
// the touch should bring about.
test('the menu\'s music is heard after the first touch, and every switch and row of the settings takes a touch',
  async () => {
  const browser = await Browser.launch(profile('switches'));
  try {
    const page = await browser.newPage();
    await page.send('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source: AUDIO_TAP });
    await page.goto(address(['--scene', 'newsp']));
    await page.waitFor('window.sirenhound && sirenhound.started');
    await page.touch('touchStart', 20, HEIGHT - 20);
    await page.touch('touchEnd', 20, HEIGHT - 20);
    // The theme is made a slice a frame before it can sound.
    await page.waitFor(`__heard() > ${AUDIBLE}`, 40000);

    const press = async (object) => {
      const at = await centreOf(page, object);
      await page.touch('touchStart', at.x, at.y);
      await new Promise((r) => setTimeout(r, 100));
      await page.touch('touchEnd', at.x, at.y);
    };
    const pref = (key) => `sirenhound.console({cmd: "prefs", key: "${key}"}).string`;
    const shown = (object) => `sirenhound.console({cmd: "get", object: "${object}", component: "Text", field: "text"}).value`;
    await press('Canvas/MainMenu/Setting');
    await page.waitFor('sirenhound.console({cmd: "find", object: "Canvas/Settings"}).active_in_hierarchy', 20000);
    await press('Canvas/Settings/AudioSwitches/Music');
    await page.waitFor(`${pref('MusicStatus')} === "OFF"`, 5000);
    await new Promise((r) => setTimeout(r, 400));
    assert.ok(await loudest(page, 1000) < SILENT, 'the music plays on with its switch off');

    await press('Canvas/Settings/AudioSwitches/Sound');
    await page.waitFor(`${pref('SoundStatus')} === "OFF"`, 5000);
    await press('Canvas/Settings/AudioSwitches/Music');
    await page.waitFor(`${pref('MusicStatus')} === "ON"`, 5000);
    assert.ok(await loudest(page, 1500) > AUDIBLE, 'the sound switch silenced the music too');

    // The display column holds only what a page can set: its first row is the 3D view's scale,
    // moved up into the place of the window's modes.
    const active = (object) => `sirenhound.console({cmd: "find", object: "${object}"}).active_in_hierarchy`;
    for (const row of ['Fullscreen', 'Vsync', 'FrameCap']) assert.equal(await page.eval(active(`Canvas/Settings/${row}`)), false, row);
    const top = await page.eval(`sirenhound.console({cmd: "get", object: "Canvas/Settings/Fullscreen/Change", property: "screen_rect"}).value`);
    const scale = await page.eval(`sirenhound.console({cmd: "get", object: "Canvas/Settings/RenderScale/Change", property: "screen_rect"}).value`);
    assert.deepEqual(scale, top);

    // The other rows, each by the text it shows: the volumes' steps and the display column's.
    for (const [row, button] of [['MusicVolume', 'Softer'], ['EffectsVolume', 'Softer'], ['RenderScale', 'Change'],
      ['Multisampling', 'Change']]) {
      const value = button === 'Change' ? `Canvas/Settings/${row}/Change/Label` : `Canvas/Settings/${row}/Value`;
      const before = await page.eval(shown(value));
      await press(`Canvas/Settings/${row}/${button}`);
      await page.waitFor(`${shown(value)} !== ${JSON.stringify(before)}`, 5000);
    }
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.kill();
  }
});

test('the dog walks by the joystick held by one finger and jumps by a second finger on JUMP', async () => {
  const browser = await Browser.launch(profile('dog'));
  try {
    const page = await openGame(browser, ['--automation', '--scene', 'GamePlay', '--level', '1']);
    const active = async (object) => (await page.console({ cmd: 'get', object, property: 'active' })).value;
    for (let s = 0; !(await active('Canvas/DogControls')); s += 0.5) {
      assert.ok(s < 20, 'the dog controls never showed');
      await page.console({ cmd: 'step', seconds: 0.5 });
    }
    await step(page, 1);
    const dog = (await page.console({ cmd: 'get', object: 'Canvas/DogControls', component: 'onclickCanves', field: 'player' })).value;
    const where = async () => (await page.console({ cmd: 'get', object: dog, property: 'position' })).value;
    const jumping = async () => (await page.console({ cmd: 'get', object: dog, component: 'PlayerMovement', field: 'jumping' })).value;
    const stick = await centreOf(page, 'Canvas/DogControls/Joystick');
    const [x0, y0, x1, y1] = (await page.console({ cmd: 'get', object: 'Canvas/DogControls/Joystick', property: 'screen_rect' })).value;
    const pushed = { x: stick.x, y: stick.y - (y1 - y0) / 2, id: 1 };  // the stick forward
    const jump = { ...(await centreOf(page, 'Canvas/DogControls/Jump')), id: 2 };
    assert.ok(x1 > x0);

    const start = await where();
    await page.fingers('touchStart', [{ ...stick, id: 1 }]);
    await step(page, 2);
    await page.fingers('touchMove', [pushed]);
    await step(page, 40);
    const walked = await where();
    assert.ok(Math.hypot(walked[0] - start[0], walked[2] - start[2]) > 0.5, 'the joystick did not walk the dog');
    assert.equal(await jumping(), false);

    // A tap on JUMP, a press as a button takes it, while the stick stays held.
    await page.fingers('touchStart', [pushed, jump]);
    await step(page, 2);
    await page.fingers('touchEnd', [jump]);
    await step(page, 2);
    assert.equal(await jumping(), true, 'JUMP under a second finger did not jump');
    await step(page, 30);
    const after = await where();
    assert.ok(Math.hypot(after[0] - walked[0], after[2] - walked[2]) > 0.5, 'the stick let go of the dog when the second finger lifted');
    await page.fingers('touchEnd', []);
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.kill();
  }
});

test('a damaged store in the browser is kept aside and a fresh one started', async () => {
  const browser = await Browser.launch(profile('damaged'));
  try {
    let page = await openGame(browser, ['--automation']);
    await step(page, 2);
    await page.console({ cmd: 'prefs', key: 'gamecoins', set: 777 });
    await page.waitFor('sirenhound.persistedWrite >= Module._sirenhound_store_writes()', 5000);
    const store = await page.eval(`(() => {
      const find = (dir) => {
        for (const name of FS.readdir(dir).filter((n) => n !== '.' && n !== '..')) {
          const p = dir + '/' + name;
          if (FS.isDir(FS.stat(p).mode)) { const f = find(p); if (f) return f; } else if (name === 'prefs.db') return p;
        }
        return null;
      };
      return find('/data');
    })()`);
    assert.ok(store, 'no prefs.db under the browser\'s data folder');
    // Garbage where the store was, copied to the browser's storage as the page would.
    await page.eval(`(() => {
      FS.writeFile(${JSON.stringify(store)}, new Uint8Array(8192).fill(0x5a));
      return new Promise((done) => FS.syncfs(false, done));
    })()`);
    await browser.kill();

    const again = await Browser.launch(profile('damaged'));
    try {
      page = await openGame(again, ['--automation']);
      await step(page, 2);
      const kept = await page.eval(`FS.readdir(${JSON.stringify(store.replace(/\/[^/]*$/, ''))}).filter((n) => n.startsWith('prefs.db.damaged-'))`);
      assert.equal(kept.length, 1, 'the damaged store was not kept aside');
      assert.equal((await page.console({ cmd: 'prefs', key: 'gamecoins' })).exists, false, 'the fresh store holds the old value');
      await page.console({ cmd: 'prefs', key: 'gamecoins', set: 5 });
      await page.waitFor('sirenhound.persistedWrite >= Module._sirenhound_store_writes()', 5000);
      await page.reload();
      await page.waitFor('window.sirenhound && sirenhound.started');
      assert.equal((await page.console({ cmd: 'prefs', key: 'gamecoins' })).int, 5);
    } finally {
      await again.kill();
    }
  } finally {
    await browser.kill();
  }
});

test('a browser without WebGL 2 gets the page that says so, not the game\'s failure', async () => {
  const browser = await Browser.launch(profile('nogl'), ['--disable-webgl']);
  try {
    const page = await browser.newPage();
    await page.goto(address());
    await page.waitFor('getComputedStyle(document.getElementById("nogl")).display !== "none"', 30000);
    assert.equal(await page.eval('getComputedStyle(document.getElementById("failed")).display'), 'none');
    assert.equal(await page.eval('getComputedStyle(document.getElementById("loading")).display'), 'none');
  } finally {
    await browser.kill();
  }
});

test('progress survives a reload and a killed browser, once the page says it is persisted', async () => {
  const dir = profile('store');
  let browser = await Browser.launch(dir);
  try {
    let page = await openGame(browser, ['--automation']);
    await step(page, 2);
    await page.console({ cmd: 'prefs', key: 'gamecoins', set: 4321 });
    await page.waitFor('sirenhound.persistedWrite > 0 && sirenhound.persistedWrite >= Module._sirenhound_store_writes()', 5000);
    await page.reload();
    await page.waitFor('window.sirenhound && sirenhound.started');
    assert.equal((await page.console({ cmd: 'prefs', key: 'gamecoins' })).int, 4321);

    await page.console({ cmd: 'prefs', key: 'gamecoins', set: 1234 });
    await page.waitFor('sirenhound.persistedWrite >= Module._sirenhound_store_writes()', 5000);
    await browser.kill();
    browser = await Browser.launch(dir);
    page = await openGame(browser, ['--automation']);
    assert.equal((await page.console({ cmd: 'prefs', key: 'gamecoins' })).int, 1234);
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.kill();
  }
});

test('a record made in the browser replays there to its state digest', async () => {
  const browser = await Browser.launch(profile('record'));
  try {
    let page = await openGame(browser, ['--automation', '--record', '/data/run.rec', '--scene', 'GamePlay', '--level', '3']);
    await driveWithThePedal(page, async (object, phase) => {
      const [x0, y0, x1, y1] = (await page.console({ cmd: 'get', object, property: 'screen_rect' })).value;
      await page.console({ cmd: 'touch', phase, x: (x0 + x1) / 2, y: (y0 + y1) / 2, pointer: 1 });
    });
    assert.equal(await page.eval('sirenhound.finish()'), 0);
    await page.goto(address(['--replay', '/data/run.rec']));
    await page.waitFor('window.sirenhound && sirenhound.ended !== null', 120000);
    assert.equal(await page.eval('sirenhound.ended'), 0, 'the replay did not reach the record\'s digest');
  } finally {
    await browser.kill();
  }
});

test('the page reloads offline once the service worker has the files', async () => {
  const browser = await Browser.launch(profile('offline'));
  try {
    const page = await openGame(browser, ['--automation']);
    await page.waitFor('navigator.serviceWorker.controller !== null', 30000);
    await site.close();
    await page.reload();
    await page.waitFor('window.sirenhound && sirenhound.started', 60000);
    await step(page, 2);
    assert.equal(await sceneOf(page), 'Loading');
  } finally {
    await browser.kill();
  }
});
