// The web build's budgets, measured side by side with the desktop window in one run:
//   files of a first visit, gzip -9: at most 6 MB;
//   page load to the first frame at most 3 s, to the menu at most the loading scene's own
//   time plus 1 s (headless Chromium);
//   the work of a frame (around the frame step) of levels 3 and 10 at 1280x720: the browser's
//   (SwiftShader) at most 2x the desktop window's (software GL);
//   JavaScript heap plus WebAssembly memory in any level: at most 160 MB.
// Usage: node bench/web/web_bench.js SITE_FOLDER DESKTOP_BINARY   (the desktop under a display)
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const readline = require('node:readline');
const { spawn } = require('node:child_process');
const { Browser } = require('../../tests/web/browser.js');
const { serve } = require('../../tests/web/site.js');

const [site_dir, desktop] = process.argv.slice(2);
const WIDTH = 1280, HEIGHT = 720, MEASURED = 120;
// Frames before the measured ones: without threads the level's music is still being made a slice
// a frame at first, which is not the frame's own work.
const WARM = 400;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'sirenhound-web-bench-'));
const results = [];
function report(name, value, unit, budget, within) {
  results.push(within);
  console.log(`${within ? 'within' : 'OVER  '} ${name}: ${value.toFixed(2)} ${unit} (budget ${budget})`);
}
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false });
  await page.goto(url);
  await page.waitFor('window.sirenhound && (sirenhound.started || sirenhound.ended !== null)', 60000);
  return page;
}

// Each frame's step timed alone, after a warm-up; the median. WebGL only queues the frame's
// drawing, so a pixel read back waits for it, as the desktop's buffer swap does on software GL.
async function browserFrameMs(page) {
  return page.eval(`(() => {
    sirenhound.console({cmd: 'step', frames: ${WARM}});
    const gl = document.getElementById('canvas').getContext('webgl2');
    const pixel = new Uint8Array(4);
    const times = [];
    for (let i = 0; i < ${MEASURED}; ++i) {
      const t = performance.now();
      sirenhound.console({cmd: 'step', frames: 1});
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      times.push(performance.now() - t);
    }
    times.sort((a, b) => a - b);
    return times[Math.floor(times.length / 2)];
  })()`);
}

function desktopFrameMs(level) {
  return new Promise((resolve, reject) => {
    const proc = spawn(desktop, ['--automation', '--uncapped', '--scene', 'GamePlay', '--level', String(level), '--prefs',
      path.join(scratch, `desktop${level}.db`)], { stdio: ['pipe', 'pipe', 'inherit'] });
    const lines = readline.createInterface({ input: proc.stdout });
    const times = [];
    let sent = 0, t = 0;
    const next = () => {
      if (sent === WARM + MEASURED) { proc.stdin.end(); return; }
      t = performance.now();
      ++sent;
      proc.stdin.write(JSON.stringify({ cmd: 'step', frames: 1 }) + '\n');
    };
    lines.on('line', () => { if (sent > WARM) times.push(performance.now() - t); next(); });
    proc.on('exit', () => (times.length ? resolve(median(times)) : reject(new Error('the desktop window did not run'))));
    next();
  });
}

const load = () => os.loadavg().map((l) => l.toFixed(1)).join(' ');

(async () => {
  // The machine may be shared: its load beside the figures.
  console.log(`load average at the start: ${load()} (${os.cpus().length} cores)`);
  let gz = 0;
  for (const name of fs.readdirSync(site_dir))
    gz += zlib.gzipSync(fs.readFileSync(path.join(site_dir, name)), { level: 9 }).length;
  report('first visit, gzip -9', gz / 1e6, 'MB', '6 MB', gz <= 6e6);

  const server = await serve(path.resolve(site_dir));
  // First visits (a fresh profile each: nothing cached), the median of three.
  const firsts = [], menus = [];
  let loading = 0;
  for (let visit = 0; visit < 3; ++visit) {
    const fresh = await Browser.launch(path.join(scratch, `visit${visit}`));
    try {
      const page = await openPage(fresh, server.url);
      await page.waitFor('sirenhound.firstFrameMs !== null');
      firsts.push(await page.eval('sirenhound.firstFrameMs'));
      loading = (await page.console({ cmd: 'get', object: { component: 'LoadingBar' }, component: 'LoadingBar', field: 'loadingTime' })).value;
      // Looked for at every animation frame, so the figure is the menu's own time, not a poll's.
      const menu = await page.eval(`new Promise((resolve) => {
        const until = performance.now() + 60000;
        const look = () => {
          if (sirenhound.console({cmd: 'scene'}).name === 'newsp') resolve(performance.now());
          else if (performance.now() > until) resolve(null);
          else requestAnimationFrame(look);
        };
        look();
      })`);
      if (menu === null) throw new Error('the menu never came');
      menus.push(menu);
    } finally {
      await fresh.kill();
    }
  }
  const first = median(firsts), menu = median(menus);
  console.log(`       first frame ${firsts.map((t) => (t / 1000).toFixed(2)).join(' / ')} s, menu ${menus.map((t) => (t / 1000).toFixed(2)).join(' / ')} s`);
  report('page load to the first frame', first / 1000, 's', '3 s', first <= 3000);
  report(`page load to the menu (loading scene ${loading} s)`, menu / 1000, 's', `${loading + 1} s`, menu <= (loading + 1) * 1000);

  const browser = await Browser.launch(path.join(scratch, 'profile'));
  try {
    let page;
    for (const level of [3, 10]) {
      page = await openPage(browser, server.url + `?arg=--automation&arg=--scene&arg=GamePlay&arg=--level&arg=${level}`);
      const web = await browserFrameMs(page);
      const native = await desktopFrameMs(level);
      console.log(`       level ${level} frame work: browser ${web.toFixed(2)} ms, desktop window ${native.toFixed(2)} ms`);
      report(`level ${level} frame work, browser / desktop`, web / native, 'x', '2x', web <= 2 * native);
    }

    let peak = 0, where = 0;
    for (let level = 1; level <= 10; ++level) {
      page = await openPage(browser, server.url + `?arg=--automation&arg=--scene&arg=GamePlay&arg=--level&arg=${level}`);
      await page.console({ cmd: 'step', frames: 300 });
      const m = await page.eval('sirenhound.memory()');
      if (m.wasm + m.js > peak) { peak = m.wasm + m.js; where = level; }
    }
    report(`peak JavaScript heap + WebAssembly memory (level ${where})`, peak / 1048576, 'MB', '160 MB', peak <= 160 * 1048576);
  } finally {
    await browser.kill();
    await server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  console.log(`load average at the end: ${load()}`);
  console.log(results.every(Boolean) ? 'every budget kept' : 'a budget was exceeded');
  process.exitCode = results.every(Boolean) ? 0 : 1;
})();
