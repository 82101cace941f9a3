// The browser build's network: the configuration document from the page's host, its pictures from
// another origin, with the desktop's limits and error texts, and the browser's word on being offline.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { kRepo, launch, Phone } from './harness.mjs';

const kMaxBodyBytes = 8388608; // net.maxBodyBytes in assets/settings.ini

// Another origin: pictures with and without CORS, one that never ends, one that is not there.
function startPictureHost() {
  const server = createServer((request, response) => {
    const [, kind, name] = (request.url || '').split('/');
    const allow = { 'Access-Control-Allow-Origin': '*' };
    if (kind === 'cors' || kind === 'nocors') {
      const body = readFileSync(join(kRepo, 'assets/config', name));
      response.writeHead(200, { 'Content-Type': 'image/png', ...(kind === 'cors' ? allow : {}) });
      response.end(body);
    } else if (kind === 'endless') {
      // No length given: only counting what arrives can stop it.
      response.writeHead(200, { 'Content-Type': 'image/png', ...allow });
      const chunk = Buffer.alloc(64 * 1024, 7);
      let sent = 0;
      const more = () => {
        while (sent <= 4 * kMaxBodyBytes) {
          sent += chunk.length;
          if (!response.write(chunk)) return response.once('drain', more);
        }
        response.end();
      };
      response.on('close', () => { sent = Infinity; });
      more();
    } else {
      response.writeHead(404, allow).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const extra = new Map();
let session;
let pictures;
before(async () => {
  session = await launch({ extra });
  pictures = await startPictureHost();
});
after(async () => {
  await session?.close();
  pictures?.closeAllConnections?.();
  await new Promise((done) => pictures?.close(done));
});

test('the configuration and its pictures come through the browser with the desktop limits', async () => {
  const host = `http://127.0.0.1:${pictures.address().port}`;
  const document = readFileSync(join(kRepo, 'assets/config/AdsetupXML.xml'), 'utf8')
    .replace('asset:config/MenuAd.png', `${host}/cors/MenuAd.png`)
    .replace('asset:config/ExitAd.png', `${host}/nocors/ExitAd.png`)
    .replace('asset:config/MoreGames1.png', `${host}/endless/MoreGames1.png`)
    .replace('asset:config/MoreGames2.png', `${host}/missing/MoreGames2.png`);
  extra.set('net-config.xml', { body: document, type: 'application/xml' });

  const phone = await Phone.open(session, { width: 915, height: 412, name: 'network' });
  try {
    await phone.goto('?verbose&config=net-config.xml');
    await phone.waitForLine(`configuration: downloading ${session.url}net-config.xml`);
    const failed = (url) => new RegExp(`picture '${url.replace(/[.*+?^${}()|[\]\\/]/g, '\\$&')}' failed: (.*)`);
    const noCors = await phone.waitForLine(failed(`${host}/nocors/ExitAd.png`));
    assert.match(noCors, /the browser could not fetch it/);
    const endless = await phone.waitForLine(failed(`${host}/endless/MoreGames1.png`));
    assert.match(endless, new RegExp(`the body is larger than the limit of ${kMaxBodyBytes} bytes`));
    const missing = await phone.waitForLine(failed(`${host}/missing/MoreGames2.png`));
    assert.match(missing, /The requested URL returned error: 404/);

    // The document was read (its house ad is on) and its one allowed picture arrived.
    await phone.waitForLine('page: menu');
    await phone.waitForUi('MenuAd/Card/CloseBtn');
    assert.ok(!phone.lines.some((l) => l.includes('/cors/MenuAd.png') && l.includes('failed')));
    await phone.shot('house-ad-from-the-network');
    phone.assertNoErrors();
  } finally {
    await phone.close();
  }
});

test('a browser that says it is offline opens the menu without waiting for the house ad', async () => {
  const phone = await Phone.open(session, {
    width: 915,
    height: 412,
    name: 'offline',
    initScript: () => Object.defineProperty(Navigator.prototype, 'onLine', { get: () => false }),
  });
  try {
    await phone.goto();
    await phone.waitForLine('configuration: opening the menu scene now (offline or no menu house ad)');
    await phone.waitForLine('page: menu');
    phone.assertNoErrors();
  } finally {
    await phone.close();
  }
});
