// Headless Chromium driven through its DevTools protocol (Debian's node-ws): start it on a
// profile folder, open pages, evaluate in them, collect their console errors, kill it.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const WebSocket = require('ws');

const CHROMIUM_FLAGS = [
  '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--no-first-run', '--no-default-browser-check', '--disable-background-timer-throttling',
  '--disable-renderer-backgrounding', '--autoplay-policy=document-user-activation-required', '--remote-debugging-port=0',
  '--window-size=1280,720',
];

const START_MS = 120000;

class Browser {
  // Chromium's own temporary files (its singleton socket's folder, which a killed browser
  // leaves behind) go beside the profile, so whoever removes the profile removes them too.
  static launch(profile, extraFlags = []) {
    const tmp = profile + '.tmp';
    fs.mkdirSync(tmp, { recursive: true });
    return new Promise((resolve, reject) => {
      const proc = spawn(process.env.CHROMIUM || 'chromium', [...CHROMIUM_FLAGS, ...extraFlags, `--user-data-dir=${profile}`, 'about:blank'],
        { stdio: ['ignore', 'ignore', 'pipe'], env: { ...process.env, TMPDIR: tmp } });
      let text = '';
      // On a busy machine the start takes tens of seconds; one that never comes is ended, so no
      // browser is left running on its profile.
      const timer = setTimeout(() => {
        proc.kill('SIGKILL');
        reject(new Error('chromium did not start: ' + text.slice(-500)));
      }, START_MS);
      proc.stderr.on('data', (chunk) => {
        text += chunk;
        const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
        if (m && !proc.browser) {
          clearTimeout(timer);
          const ws = new WebSocket(m[1], { perMessageDeflate: false });
          ws.on('open', () => resolve(proc.browser = new Browser(proc, ws)));
          ws.on('error', reject);
        }
      });
      proc.on('exit', () => { clearTimeout(timer); if (!proc.browser) reject(new Error('chromium ended: ' + text.slice(-500))); });
    });
  }

  constructor(proc, ws) {
    this.proc = proc;
    this.ws = ws;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    ws.on('message', (data) => {
      const msg = JSON.parse(data);
      if (msg.id && this.waiting.has(msg.id)) {
        const { resolve, reject } = this.waiting.get(msg.id);
        this.waiting.delete(msg.id);
        if (msg.error) reject(new Error(msg.error.message)); else resolve(msg.result);
      } else if (msg.method) {
        for (const l of this.listeners) l(msg);
      }
    });
  }

  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    this.ws.send(JSON.stringify({ id, method, params, sessionId }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }

  async newPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Log.enable');
    return page;
  }

  // As a crash or a power cut would: no chance to write anything more.
  kill() {
    return new Promise((resolve) => {
      if (this.proc.exitCode !== null || this.proc.signalCode !== null) return resolve();  // ended already
      this.proc.on('exit', () => resolve());
      this.proc.kill('SIGKILL');
    });
  }
}

class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.errors = [];
    browser.listeners.push((msg) => {
      if (msg.sessionId !== sessionId) return;
      if (msg.method === 'Runtime.consoleAPICalled' && msg.params.type === 'error')
        this.errors.push(msg.params.args.map((a) => a.value ?? a.description).join(' '));
      if (msg.method === 'Runtime.exceptionThrown')
        this.errors.push(msg.params.exceptionDetails.exception?.description || msg.params.exceptionDetails.text);
      // Chrome's own note on a touch it would not let the page cancel: the test's touches arrive
      // while the page is busy in a long console step, which makes them uncancelable.
      if (msg.method === 'Log.entryAdded' && msg.params.entry.level === 'error' && msg.params.entry.source !== 'intervention')
        this.errors.push(msg.params.entry.text + ' ' + (msg.params.entry.url || ''));
    });
  }

  send(method, params) { return this.browser.send(method, params, this.sessionId); }

  // A new document: the old one's globals are gone once these return.
  async goto(url) {
    await this.eval('window.__leaving = true');
    await this.send('Page.navigate', { url });
    await this.waitFor('!window.__leaving && document.readyState !== "loading"');
  }

  async reload() {
    await this.eval('window.__leaving = true');
    await this.send('Page.reload', { ignoreCache: false });
    await this.waitFor('!window.__leaving && document.readyState !== "loading"');
  }

  // The value of an expression (awaited when it is a promise).
  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
    return r.result.value;
  }

  async waitFor(expression, timeoutMs = 60000) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      let value;
      try { value = await this.eval(expression); } catch (e) { value = undefined; }
      if (value) return value;
      if (Date.now() > until) throw new Error(`timed out waiting for ${expression}; page errors: ${this.errors.join(' | ')}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  // A console request through the page's function.
  async console(request) {
    const answer = await this.eval(`sirenhound.console(${JSON.stringify(JSON.stringify(request))})`);
    if (!answer.ok) throw new Error(`console ${JSON.stringify(request)}: ${answer.error}`);
    return answer;
  }

  // A finger on the screen, at CSS pixels from the top-left, as the browser's own touch event.
  touch(type, x, y, id = 1) {
    return this.fingers(type, type === 'touchEnd' ? [] : [{ x, y, id }]);
  }

  // Several fingers ({x, y, id}): a touchStart or touchMove names every finger on the screen,
  // a touchEnd the fingers that lift (none: all of them), as Chromium takes them.
  fingers(type, points) {
    return this.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }
}

module.exports = { Browser };
