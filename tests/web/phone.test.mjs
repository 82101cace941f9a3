// The browser build played by touch at phone sizes: from the loading page through a won first
// level and back to the garage, the progress kept over a reload, the browser's back button as the
// game's back key, and the page for a phone held upright. Each step saves a screenshot under
// build/web-shots/<size>/.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { kRaceTimeoutMs, launch, Phone } from './harness.mjs';

const kSizes = [
  { name: '915x412', width: 915, height: 412, ratio: 1 },
  { name: '800x360', width: 800, height: 360, ratio: 1 },
  { name: '915x412@2.625', width: 915, height: 412, ratio: 2.625 },
];

let session;
before(async () => {
  session = await launch();
});
after(async () => {
  await session?.close();
});

// Frames the game ran per second between two readings of its frame counter.
async function frameRateSince(phone, start) {
  const now = await phone.page.evaluate(() => ({
    frame: Module.ccall('zb_frame_count', 'number', [], []),
    ms: performance.now(),
  }));
  return ((now.frame - start.frame) * 1000) / (now.ms - start.ms);
}

for (const size of kSizes) {
  test(`a phone at ${size.name} plays level 1 by touch and keeps its progress`, async (t) => {
    const phone = await Phone.open(session, size);
    try {
      // Loading page, then the menu with the house ad over it.
      await phone.goto();
      await phone.waitForLine('configuration: downloading');
      await phone.shot('loading');
      await phone.waitForLine('page: menu');
      // Decimals read as on the desktop (settings such as ads.standInDelayS = 1.5, the document's
      // LC_Delay="1.5"): the browser's C++ library converts them through the game's own shim.
      assert.ok(!phone.lines.some((l) => /^error: settings:|configuration: read stopped/.test(l)), 'decimals read');
      const [firstFrameMs, firstMenuMs] = await phone.page.evaluate(() => [zbPage.firstFrameMs(), zbPage.firstMenuMs()]);
      t.diagnostic(`${size.name}: first frame ${Math.round(firstFrameMs)} ms, menu up ${Math.round(firstMenuMs)} ms ` +
        'after the page began to load');
      const pixels = await phone.page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        return `${canvas.width}x${canvas.height}`;
      });
      t.diagnostic(`${size.name}: the canvas draws ${pixels} pixels`);

      await phone.waitForUi('MenuAd/Card/CloseBtn');
      await phone.shot('house-ad');
      await phone.tapUi('MenuAd/Card/CloseBtn');
      await phone.waitForNoUi('MenuAd/Card/CloseBtn');
      await phone.shot('menu');

      await phone.tapUntil('MenuPage/Play', 'page: garage');
      await phone.waitForUi('UpgradePage/CarSelect');
      await phone.shot('garage');
      await phone.tapUntil('UpgradePage/CarSelect', 'page: levels');
      await phone.waitForUi('LevelSelectionPage/Cards1/Level1');
      await phone.shot('levels');

      // The browser's back button is the game's back key: from the levels back to the garage.
      let from = phone.mark();
      await phone.page.goBack();
      await phone.waitForLine('page: garage', { from });
      await phone.tapUntil('UpgradePage/CarSelect', 'page: levels');

      await phone.tapUntil('LevelSelectionPage/Cards1/Level1', 'levels: level 1 chosen');
      await phone.waitForUi('HelpImg/Card/ContinueBtn');
      await phone.shot('race-help');
      await phone.tapUntil('HelpImg/Card/ContinueBtn', 'race: bikes released');

      // The player switches away and back: the race waits on its pause page until RESUME.
      from = phone.mark();
      await phone.page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        document.dispatchEvent(new Event('visibilitychange'));
        delete document.hidden;
      });
      await phone.waitForLine('race: paused', { from });
      await phone.waitForUi('ResumeBtn');
      await phone.shot('paused');
      await phone.tapUntil('ResumeBtn', 'race: resumed');

      // Throttle held to the finish; a second finger leans for a moment on the way.
      from = phone.mark();
      const start = await phone.page.evaluate(() => ({
        frame: Module.ccall('zb_frame_count', 'number', [], []),
        ms: performance.now(),
      }));
      const throttle = await phone.hold('ForwardInput');
      await phone.frames(90);
      const lean = await phone.hold('RightLean');
      await phone.frames(2);
      assert.equal((await phone.probe()).touches, 2, 'two fingers on the screen at once');
      await phone.lift(lean);
      await phone.frames(2);
      assert.equal((await phone.probe()).touches, 1, 'the throttle stays held when the lean is let go');
      await phone.shot('racing');
      const end = await phone.waitForLine(/page: level (complete|failed)/, { from, timeoutMs: kRaceTimeoutMs });
      const fps = await frameRateSince(phone, start);
      t.diagnostic(`${size.name}: ${fps.toFixed(1)} frames a second while racing`);
      await phone.lift(throttle);
      assert.match(end, /level complete/, 'holding the throttle finishes level 1');

      await phone.waitForUi('LevelCompletePage/Card/NextBtn');
      await phone.closeAdvertisement();
      await phone.shot('level-complete');
      await phone.tapUntil('LevelCompletePage/Card/NextBtn', 'page: garage');
      await phone.waitForUi('UpgradePage/CarSelect');
      await phone.shot('garage-after-race');

      const won = await phone.prefs(['totalCoins', 'levelUnlocked']);
      assert.ok(won.totalCoins > 0, 'the win paid coins');
      assert.equal(won.levelUnlocked, 2);
      // Every commit copied to IndexedDB before the page goes.
      await phone.page.waitForFunction(() => {
        const state = zbPage.storageState();
        return state.isPersistent && state.saved === state.commits;
      });

      from = phone.mark();
      await phone.reload();
      await phone.waitForLine('page: menu', { from });
      assert.deepEqual(await phone.prefs(['totalCoins', 'levelUnlocked']), won, 'coins and levels survive a reload');
      const coins = await phone.waitForUi('MenuPage/CoinBalance/Coins', { isButton: false });
      assert.equal(coins.text, String(won.totalCoins), 'the menu shows the kept balance');
      await phone.shot('after-reload');

      // Held upright, the phone shows the turn page and the game stands still.
      await phone.page.setViewportSize({ width: size.height, height: size.width });
      await phone.page.waitForSelector('#turn', { state: 'visible' });
      assert.equal(await phone.page.evaluate(() => zbPage.isAway()), true);
      await phone.shot('portrait');
      await phone.page.setViewportSize({ width: size.width, height: size.height });
      await phone.page.waitForSelector('#turn', { state: 'hidden' });
      await phone.frames(2);
      phone.assertNoErrors();
    } finally {
      await phone.close();
    }
  });
}

test('a browser that refuses storage still plays, from memory, and says so once', async () => {
  const phone = await Phone.open(session, {
    width: 915,
    height: 412,
    name: 'no-storage',
    // A private window without IndexedDB.
    initScript: () => Object.defineProperty(window, 'indexedDB', { get: () => undefined }),
  });
  try {
    await phone.goto();
    await phone.waitForLine('storage: the browser keeps no data for this page');
    await phone.waitForLine('page: menu');
    const notice = await phone.page.waitForSelector('#notice', { state: 'visible' });
    assert.match(await notice.textContent(), /progress will not be kept/);
    await phone.shot('notice');
    await phone.tapUi('MenuAd/Card/CloseBtn');
    await phone.tapUntil('MenuPage/Play', 'page: garage');
    await phone.tapUntil('UpgradePage/CarSelect', 'page: levels');
    const sayings = phone.lines.filter((l) => /^storage: .*progress will not be kept/.test(l));
    assert.equal(sayings.length, 1, 'said once, however many commits follow');
    phone.assertNoErrors();
  } finally {
    await phone.close();
  }
});

test('links open in a new tab, and leaving from the menu ends the game with a way back in', async () => {
  const phone = await Phone.open(session, { width: 915, height: 412, name: 'links-and-leaving' });
  try {
    await phone.goto();
    await phone.waitForLine('page: menu');
    await phone.tapUi('MenuAd/Card/CloseBtn');
    await phone.waitForNoUi('MenuAd/Card/CloseBtn');

    // RATE opens the store page in a new tab (it cannot load here: no network).
    const tab = phone.context.waitForEvent('page');
    await phone.tapUi('MenuPage/Rate');
    await (await tab).close();

    // The browser's back button on the menu asks before leaving; yes ends the game.
    let from = phone.mark();
    await phone.page.goBack();
    await phone.waitForLine('page: exit', { from });
    await phone.shot('leave-page');
    await phone.tapUntil('ExitPage/Card/Yes', 'page: the game ended with status 0');
    await phone.page.waitForSelector('#ended', { state: 'visible' });
    await phone.shot('ended');

    from = phone.mark();
    const again = await (await phone.page.$('#play-again')).boundingBox();
    const finger = await phone.press({ x: again.x + again.width / 2, y: again.y + again.height / 2 });
    await phone.lift(finger);
    await phone.waitForLine('page: menu', { from });
    phone.assertNoErrors();
  } finally {
    await phone.close();
  }
});
