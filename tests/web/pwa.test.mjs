// The browser build as an installed web app: its manifest, the service worker that keeps the build,
// a start and a race with the phone offline, the coins of that race kept once it is online again,
// and a new build that takes the old one's place whole. Screenshots under build/web-shots/.
import assert from 'node:assert/strict';
import { copyFile, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { kBuildFiles, stampWorker } from '../../web/stamp-worker.mjs';
import { kBuild, kRaceTimeoutMs, launch, Phone } from './harness.mjs';

const kPhone = { width: 915, height: 412, ratio: 2.625 };

// Width and height from a PNG's IHDR.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

// Resolves once this page is controlled by a service worker.
function waitForWorker(phone) {
  return phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60_000 });
}

function cacheNames(phone) {
  return phone.page.evaluate(() => caches.keys());
}

async function raceLevelOne(phone) {
  await phone.closeAdvertisement();
  await phone.tapUntil('MenuPage/Play', 'page: garage');
  await phone.tapUntil('UpgradePage/CarSelect', 'page: levels');
  await phone.tapUntil('LevelSelectionPage/Cards1/Level1', 'levels: level 1 chosen');
  await phone.tapUntil('HelpImg/Card/ContinueBtn', 'race: bikes released');
  const from = phone.mark();
  const throttle = await phone.hold('ForwardInput');
  await phone.frames(60);
  await phone.shot('racing-offline');
  const end = await phone.waitForLine(/page: level (complete|failed)/, { from, timeoutMs: kRaceTimeoutMs });
  await phone.lift(throttle);
  assert.match(end, /level complete/);
  await phone.waitForUi('LevelCompletePage/Card/NextBtn');
  await phone.page.waitForFunction(() => {
    const state = zbPage.storageState();
    return state.isPersistent && state.saved === state.commits;
  });
}

let session;
let copy; // a build folder of the test's own, for the second build
before(async () => {
  copy = await mkdtemp(join(tmpdir(), 'zarnic-bike-pwa-'));
  for (const name of [...kBuildFiles, 'sw.js']) await copyFile(join(kBuild, name), join(copy, name));
  session = await launch({ root: copy });
});
after(async () => {
  await session?.close();
  if (copy) await rm(copy, { recursive: true, force: true });
});

test('the manifest makes it an app: name, icons, full screen in landscape, the page\'s colours', async () => {
  const response = await fetch(new URL('manifest.webmanifest', session.url));
  assert.equal(response.status, 200);
  assert.match(response.headers.get('content-type'), /^application\/manifest\+json/);
  const manifest = await response.json();
  assert.equal(manifest.name, 'Zarnic Bike');
  assert.ok(manifest.short_name && manifest.short_name.length <= 12, 'a short name that fits under an icon');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  assert.equal(new URL(manifest.start_url, session.url).href, session.url);
  const icons = [];
  for (const icon of manifest.icons) {
    const bytes = Buffer.from(await (await fetch(new URL(icon.src, session.url))).arrayBuffer());
    assert.equal(pngSize(bytes), icon.sizes, icon.src);
    icons.push(`${icon.sizes} ${icon.purpose}`);
  }
  assert.deepEqual(icons.sort(), ['192x192 any', '512x512 any', '512x512 maskable']);

  // The page links it, and the splash's colour is the loading page's: no white between them.
  const phone = await Phone.open(session, { ...kPhone, name: 'pwa-manifest' });
  try {
    // The splash a phone draws from the manifest (its colour, the icon in the middle), then the start.
    await phone.page.setContent(`<body style="margin:0;height:100vh;display:flex;align-items:center;` +
      `justify-content:center;background:${manifest.background_color}"><img src="${session.url}icon-512.png" ` +
      'style="width:144px;height:144px"></body>');
    await phone.page.waitForFunction(() => document.querySelector('img').complete);
    await phone.shot('splash');
    await phone.goto();
    await phone.waitForLine('configuration: downloading');
    await phone.shot('loading');

    // The page links the manifest, and the splash's colour is the loading page's: no white between.
    const page = await phone.page.evaluate(() => ({
      link: document.querySelector('link[rel=manifest]').href,
      theme: document.querySelector('meta[name=theme-color]').content,
      background: getComputedStyle(document.documentElement).backgroundColor,
    }));
    assert.equal(page.link, new URL('manifest.webmanifest', session.url).href);
    assert.equal(page.theme, manifest.theme_color);
    const rgb = manifest.background_color.match(/[0-9a-f]{2}/gi).map((h) => parseInt(h, 16));
    assert.equal(page.background, `rgb(${rgb.join(', ')})`);
    await phone.waitForLine('page: menu');
    phone.assertNoErrors();
  } finally {
    await phone.close();
  }
});

test('kept by the worker, the game starts and races offline, and its coins stay once online', async () => {
  const phone = await Phone.open(session, {
    ...kPhone,
    name: 'pwa-offline',
    // Cutting the context's network leaves navigator.onLine as it was in this Chromium: the page's
    // word on it follows the cut, as a phone's does.
    initScript: () => Object.defineProperty(Navigator.prototype, 'onLine', {
      get: () => sessionStorage.getItem('offline') !== '1',
    }),
  });
  try {
    await phone.goto();
    await phone.waitForLine('page: the service worker keeps the game for offline play');
    await phone.waitForLine('page: menu');
    let from = phone.mark();
    await phone.reload();
    await phone.waitForLine('page: menu', { from });
    await waitForWorker(phone);
    const before = await phone.prefs(['totalCoins']);

    await phone.context.setOffline(true);
    await phone.page.evaluate(() => sessionStorage.setItem('offline', '1'));
    from = phone.mark();
    await phone.reload();
    await phone.waitForLine('page: menu', { from });
    assert.equal(await phone.page.evaluate(() => navigator.onLine), false);
    // The menu at once, with no house ad to wait for: nothing waited on a network.
    await phone.waitForLine('configuration: opening the menu scene now (offline or no menu house ad)', { from });
    await phone.waitForUi('MenuPage/Play');
    await phone.shot('menu-offline');
    await raceLevelOne(phone);
    const won = await phone.prefs(['totalCoins', 'levelUnlocked']);
    assert.ok(won.totalCoins > before.totalCoins, 'the offline win paid coins');
    // As a desktop with no network: no advertisement loads, none fills in for one.
    const offline = phone.lines.slice(from).filter((l) => l.startsWith('ads stand-in: '));
    assert.deepEqual(offline.filter((l) => /loaded$|showing/.test(l) && !/not loaded/.test(l)), []);

    await phone.context.setOffline(false);
    await phone.page.evaluate(() => sessionStorage.removeItem('offline'));
    from = phone.mark();
    await phone.reload();
    await phone.waitForLine('page: menu', { from });
    assert.deepEqual(await phone.prefs(['totalCoins', 'levelUnlocked']), won);
    await phone.closeAdvertisement();
    await phone.waitForUi('MenuPage/Play');
    await phone.shot('menu-online-again');
    phone.assertNoErrors();
  } finally {
    await phone.close();
  }
});

test('a new build takes the old one\'s place whole after one reload', async () => {
  const phone = await Phone.open(session, { ...kPhone, name: 'pwa-update' });
  try {
    await phone.goto();
    await phone.waitForLine('page: menu');
    await waitForWorker(phone);
    const old = await cacheNames(phone);
    assert.equal(old.length, 1);

    // The host puts up another build: one changed file and its worker. Half-way, the style is
    // still the old one's: that build is not kept, and the phone keeps the whole old build.
    const page = join(copy, 'index.html');
    await writeFile(page, (await readFile(page, 'utf8')).replace('<title>', '<meta name="build" content="second">\n<title>'));
    const version = await stampWorker(copy);
    const style = join(copy, 'page.css');
    const newStyle = await readFile(style);
    await writeFile(style, Buffer.concat([newStyle, Buffer.from('/* the first build */\n')]));
    const state = await phone.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const worker = registration.installing;
      if (!worker) return 'no new worker';
      const isSettled = () => worker.state === 'redundant' || worker.state === 'activated';
      if (!isSettled()) await new Promise((done) => worker.addEventListener('statechange', () => isSettled() && done()));
      return worker.state;
    });
    assert.equal(state, 'redundant', 'a build with a file not its own is not installed');
    assert.deepEqual(await cacheNames(phone), old);
    let from = phone.mark();
    await phone.reload();
    await phone.waitForLine('page: menu', { from });
    assert.equal(await phone.page.evaluate(() => document.querySelector('meta[name=build]')), null, 'still the old page');

    // The upload done, the phone asks for a new build when the app comes to the front, as the
    // browser does at a start.
    await writeFile(style, newStyle);
    from = phone.mark();
    await phone.page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await phone.waitForLine('page: a new build is ready', { from });
    // The new worker clears the old build's cache as it takes over.
    await phone.page.waitForFunction(async (name) => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === name;
    }, `zarnic-bike-${version}`);

    from = phone.mark();
    await phone.reload();
    await phone.waitForLine('page: menu', { from });
    assert.equal(await phone.page.evaluate(() => document.querySelector('meta[name=build]')?.content), 'second');
    phone.assertNoErrors();
  } finally {
    await phone.close();
  }
});
