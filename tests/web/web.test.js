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
async function tap(page, object) {
  const at = await centreOf(page, object);
  await page.touch('touchStart', at.x, at.y);
  await step(page, 2);
  await page.touch('touchEnd', at.x, at.y);
  await page.console({ cmd: 'step', seconds: 0.3 });  // the next panel opens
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
    for (const button of ['Canvas/MainMenu/play', 'Canvas/Garage/Select', 'Canvas/Kennel/Select', 'Canvas/LevelSelect/Buttons/Level3'])
      await tap(page, button);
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
