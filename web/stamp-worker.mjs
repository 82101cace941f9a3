// Writes the service worker into a build folder with the build's version and the SHA-256 of each
// file it keeps (web/sw.js has the rest). The version is a digest of those digests: any changed
// file makes a new version, an unchanged build keeps its own.
//
//   node web/stamp-worker.mjs build/web
import { createHash } from 'node:crypto';
import { readFile, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const kHere = fileURLToPath(new URL('.', import.meta.url));

export const kBuildFiles = [
  'index.html', 'page.js', 'page.css', 'zarnic-bike.js', 'zarnic-bike.wasm', 'zarnic-bike.data',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png',
];

export async function stampWorker(folder, { template = join(kHere, 'sw.js') } = {}) {
  const files = {};
  for (const name of kBuildFiles) {
    files[name] = createHash('sha256').update(await readFile(join(folder, name))).digest('hex');
  }
  const listing = kBuildFiles.map((name) => `${name} ${files[name]}\n`).join('');
  const version = createHash('sha256').update(listing).digest('hex').slice(0, 16);
  const source = await readFile(template, 'utf8');
  const marker = 'const kBuild = null;';
  if (!source.includes(marker)) throw new Error(`${template} has no '${marker}' to stamp`);
  await writeFile(join(folder, 'sw.js'), source.replace(marker, `const kBuild = ${JSON.stringify({ version, files })};`));
  return version;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || 'build/web';
  stampWorker(folder).then(
    (version) => console.log(`web: the service worker keeps build ${version}`),
    (error) => {
      console.error(`web: cannot stamp the service worker: ${error.message}`);
      process.exit(1);
    },
  );
}
