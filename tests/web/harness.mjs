// Drives the browser build in the system Chromium as a phone would: a mobile context (touch only,
// the viewport and pixel ratio of a phone), fingers through CDP's Input.dispatchTouchEvent, and
// waits on the game's own log lines and frames, never on fixed sleeps.
import { accessSync, constants, mkdirSync } from 'node:fs';
import { delimiter, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { startServer } from '../../web/serve.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
export const kRepo = resolve(here, '../..');
export const kBuild = join(kRepo, 'build/web');
export const kShots = join(kRepo, 'build/web-shots');

// Generous bounds for a slow machine; the waits end as soon as the game gets there.
export const kStepTimeoutMs = 60_000;
export const kRaceTimeoutMs = 180_000;

// The system Chromium, as found on PATH (Debian's package: /usr/bin/chromium).
export function findChromium() {
  for (const folder of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(folder, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no chromium on PATH: scripts/web installs it (Debian package chromium)');
}

export async function launch({ extra, root = kBuild } = {}) {
  // Chromium's sandbox refuses to start as root; as any other user it stays on.
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await chromium.launch({ executablePath: findChromium(), args });
  const { server, url } = await startServer({ root, port: 0, extra });
  return {
    browser,
    url,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

function escapeRegExp(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// One phone: a fresh browser context (empty storage) at a size and pixel ratio.
export class Phone {
  static async open(session, { width, height, ratio = 1, name, initScript }) {
    const context = await session.browser.newContext({
      viewport: { width, height },
      deviceScaleFactor: ratio,
      isMobile: true,
      hasTouch: true,
    });
    if (initScript) await context.addInitScript(initScript);
    const page = await context.newPage();
    const phone = new Phone(session, context, page, name);
    await phone.attach();
    return phone;
  }

  constructor(session, context, page, name) {
    this.session = session;
    this.context = context;
    this.page = page;
    this.name = name;
    this.lines = []; // every console line since the phone opened, in order
    this.errors = []; // uncaught page errors and game aborts
    this.waiters = [];
    this.fingers = new Map(); // id -> {x, y}
    this.nextFinger = 1;
    this.shotCount = 0;
    this.shotFolder = join(kShots, name);
    mkdirSync(this.shotFolder, { recursive: true });
    page.on('console', (message) => this.onLine(message.text()));
    page.on('pageerror', (error) => this.onError(`page error: ${error.message}`));
    page.on('crash', () => this.onError('the page crashed'));
  }

  async attach() {
    this.cdp = await this.context.newCDPSession(this.page);
  }

  onLine(text) {
    this.lines.push(text);
    if (/^Aborted\(|RuntimeError/.test(text)) this.onError(`game aborted: ${text}`);
    for (const waiter of [...this.waiters]) waiter.check();
  }

  onError(text) {
    this.errors.push(text);
    for (const waiter of [...this.waiters]) waiter.fail(new Error(`${this.name}: ${text}`));
  }

  assertNoErrors() {
    if (this.errors.length > 0) throw new Error(`${this.name}: ${this.errors.join('; ')}`);
  }

  // The index the next line will get: a wait from here sees only lines that come after it.
  mark() {
    return this.lines.length;
  }

  // Resolves with the first line from index `from` on that matches; fails on a page error, or
  // once timeoutMs passes with no such line.
  waitForLine(pattern, { from = 0, timeoutMs = kStepTimeoutMs } = {}) {
    this.assertNoErrors();
    const matches = (text) => (typeof pattern === 'string' ? text.includes(pattern) : pattern.test(text));
    return new Promise((resolvePromise, reject) => {
      const waiter = {
        check: () => {
          const found = this.lines.slice(from).find(matches);
          if (found === undefined) return;
          done();
          resolvePromise(found);
        },
        fail: (error) => {
          done();
          reject(error);
        },
      };
      const timer = setTimeout(() => {
        waiter.fail(new Error(`${this.name}: no log line ${pattern} within ${timeoutMs} ms; last lines:\n` +
          this.lines.slice(-15).join('\n')));
      }, timeoutMs);
      const done = () => {
        clearTimeout(timer);
        this.waiters = this.waiters.filter((w) => w !== waiter);
      };
      this.waiters.push(waiter);
      waiter.check();
    });
  }

  async goto(query = '?verbose') {
    await this.page.goto(this.session.url + query);
  }

  async reload() {
    this.fingers.clear();
    await this.page.reload();
  }

  probe(request = 'ui') {
    return this.page.evaluate((asked) => JSON.parse(Module.ccall('zb_probe', 'string', ['string'], [asked])), request);
  }

  async prefs(keys) {
    return (await this.probe(`prefs:${keys.join(',')}`)).prefs;
  }

  // Waits for game frames: a touch lasts at least a frame, as a finger does.
  async frames(count) {
    await this.page.waitForFunction(
      (target) => typeof Module !== 'undefined' && Module.ccall && Module.ccall('zb_frame_count', 'number', [], []) >= target,
      (await this.frameCount()) + count,
      { polling: 'raf', timeout: kStepTimeoutMs },
    );
  }

  frameCount() {
    return this.page.evaluate(() =>
      typeof Module !== 'undefined' && Module.calledRun ? Module.ccall('zb_frame_count', 'number', [], []) : 0);
  }

  // Waits until a UI element whose path ends with pathEnd is on screen; with isButton (the default)
  // it must also take taps and have finished moving in. Returns its probe entry.
  async waitForUi(pathEnd, { isButton = true, timeoutMs = kStepTimeoutMs } = {}) {
    this.assertNoErrors();
    const handle = await this.page.waitForFunction(
      ({ end, button }) => {
        if (typeof Module === 'undefined' || !Module.calledRun) return null;
        const ui = JSON.parse(Module.ccall('zb_probe', 'string', ['string'], ['ui'])).ui;
        const found = ui.find((e) => (e.path === end || e.path.endsWith('/' + end)) &&
          (!button || (e.button && e.interactable && e.resting)));
        return found || null;
      },
      { end: pathEnd, button: isButton },
      { polling: 'raf', timeout: timeoutMs },
    );
    const entry = await handle.jsonValue();
    this.assertNoErrors();
    return entry;
  }

  // Waits until no UI element whose path ends with pathEnd is on screen.
  async waitForNoUi(pathEnd, { timeoutMs = kStepTimeoutMs } = {}) {
    await this.page.waitForFunction(
      (end) => !JSON.parse(Module.ccall('zb_probe', 'string', ['string'], ['ui'])).ui
        .some((e) => e.path === end || e.path.endsWith('/' + end)),
      pathEnd,
      { polling: 'raf', timeout: timeoutMs },
    );
  }

  async control(name) {
    const handle = await this.page.waitForFunction(
      (wanted) => JSON.parse(Module.ccall('zb_probe', 'string', ['string'], ['ui'])).controls
        .find((c) => c.name === wanted) || null,
      name,
      { polling: 'raf', timeout: kStepTimeoutMs },
    );
    return handle.jsonValue();
  }

  // A fraction of the canvas (from the probe) in page pixels.
  async toPage(fx, fy) {
    const box = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    return { x: box.left + fx * box.width, y: box.top + fy * box.height };
  }

  async sendTouches(type) {
    const touchPoints = [...this.fingers.entries()].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 8, radiusY: 8, force: 1 }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  // Puts a finger down at page pixels; returns its id for lift().
  async press(point) {
    const id = this.nextFinger++;
    this.fingers.set(id, point);
    await this.sendTouches('touchStart');
    return id;
  }

  async lift(id) {
    this.fingers.delete(id);
    await this.sendTouches('touchEnd');
  }

  // A tap in the middle of a UI entry, held for two frames as a finger would be.
  async tap(entry) {
    const at = await this.toPage((entry.x0 + entry.x1) / 2, (entry.y0 + entry.y1) / 2);
    const id = await this.press(at);
    await this.frames(2);
    await this.lift(id);
  }

  async tapUi(pathEnd) {
    const entry = await this.waitForUi(pathEnd);
    await this.tap(entry);
    return entry;
  }

  // Taps a button and waits for the log line it leads to. A stand-in advertisement may come up
  // over the page at a page change (when is the advertising's own business): then it is closed
  // once it may be, as a player would, and the button is tapped again.
  async tapUntil(pathEnd, line, { timeoutMs = kStepTimeoutMs } = {}) {
    for (let attempt = 0; attempt < 3; ++attempt) {
      const from = this.mark();
      await this.closeAdvertisement();
      await this.tapUi(pathEnd);
      const kAd = 'ads stand-in: showing';
      const wanted = typeof line === 'string' ? escapeRegExp(line) : line.source;
      const found = await this.waitForLine(new RegExp(`${wanted}|${kAd}`), { from, timeoutMs });
      if (!found.includes(kAd)) return found;
    }
    throw new Error(`${this.name}: ${pathEnd} did not lead to ${line}`);
  }

  // Closes a stand-in advertisement if one is up (waiting until it may be closed).
  async closeAdvertisement() {
    const ui = (await this.probe()).ui;
    if (!ui.some((e) => e.path.endsWith('StandInAd/CloseAd'))) return false;
    await this.tapUi('StandInAd/CloseAd');
    await this.waitForNoUi('StandInAd/CloseAd');
    return true;
  }

  // Holds a finger on an on-screen control (the race's ForwardInput, LeftLean, ...).
  async hold(controlName) {
    const c = await this.control(controlName);
    return this.press(await this.toPage(c.x, c.y));
  }

  async shot(step) {
    const name = `${String(++this.shotCount).padStart(2, '0')}-${step}.png`;
    await this.page.screenshot({ path: join(this.shotFolder, name) });
    return name;
  }

  async close() {
    await this.context.close();
  }
}
