// Serves the browser build: the files directly in one folder (build/web/), nothing below it, with
// the MIME types a browser insists on (application/wasm for streaming compilation), gzip when the
// browser takes it, and no caching, so a rebuild shows on the next reload.
//
//   node web/serve.mjs [--root build/web] [--host 127.0.0.1] [--port 8080]
//
// The browser suite starts the same server in-process with startServer(); its `extra` files
// (name -> { body, type }) are served beside the folder's, for a test's own documents.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.xml': 'application/xml',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

// One name, no folders: whatever else lies in the build folder (its object files) is not served.
function fileNameOf(urlPath) {
  let name;
  try {
    name = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (name === '/' || name === '') return 'index.html';
  name = name.replace(/^\/+/, '');
  if (!/^[A-Za-z0-9][A-Za-z0-9._-]*$/.test(name) || !(extname(name) in kTypes)) return null;
  return name;
}

export function startServer({ root, host = '127.0.0.1', port = 8080, extra = new Map() }) {
  const folder = resolve(root);
  const gzipped = new Map(); // name -> { mtimeMs, body }
  const server = createServer(async (request, response) => {
    const name = request.method === 'GET' || request.method === 'HEAD' ? fileNameOf(request.url || '/') : null;
    if (name === null) {
      response.writeHead(request.method === 'GET' || request.method === 'HEAD' ? 404 : 405).end();
      return;
    }
    if (extra.has(name)) {
      const file = extra.get(name);
      response.writeHead(200, { 'Content-Type': file.type, 'Cache-Control': 'no-cache' });
      response.end(request.method === 'HEAD' ? undefined : file.body);
      return;
    }
    const path = join(folder, name);
    let info;
    try {
      info = await stat(path);
    } catch {
      info = null;
    }
    if (!info || !info.isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const headers = {
      'Content-Type': kTypes[extname(name)],
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    };
    let body = await readFile(path);
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && name !== 'favicon.ico') {
      let packed = gzipped.get(name);
      if (!packed || packed.mtimeMs !== info.mtimeMs) {
        packed = { mtimeMs: info.mtimeMs, body: gzipSync(body, { level: 6 }) };
        gzipped.set(name, packed);
      }
      body = packed.body;
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const { port: bound } = server.address();
      const shownHost = host.includes(':') ? `[${host}]` : host;
      resolvePromise({ server, url: `http://${shownHost}:${bound}/` });
    });
  });
}

function option(args, name, fallback) {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const root = option(args, '--root', 'build/web');
  const host = option(args, '--host', '127.0.0.1');
  const port = Number(option(args, '--port', '8080'));
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve: --port ${option(args, '--port', '')} is not a port number`);
    process.exit(2);
  }
  startServer({ root, host, port }).then(
    ({ url }) => {
      console.log(`Zarnic Bike is served at ${url} (Ctrl+C stops it)`);
    },
    (error) => {
      console.error(`serve: cannot listen on ${host}:${port}: ${error.message}`);
      process.exit(1);
    },
  );
}
