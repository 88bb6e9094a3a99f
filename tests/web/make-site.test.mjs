// The finished site: the worker lists every file the page can ask for, and its version follows content.
import assert from 'node:assert/strict';
import {mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';
import {FinishSite} from '../../webpage/make-site.mjs';

function FakeSite() {
  const root = mkdtempSync(join(tmpdir(), 'cm-site-'));
  const site = join(root, 'site');
  const icons = join(root, 'icons');
  mkdirSync(join(site, 'data'), {recursive: true});
  mkdirSync(icons);
  writeFileSync(join(site, 'index.html'), '<canvas>');
  writeFileSync(join(site, 'colour-meadow.wasm'), 'wasm');
  writeFileSync(join(site, 'data', 'assets.data'), 'data');
  writeFileSync(join(site, '.hidden'), 'not served');
  writeFileSync(join(site, 'sw.js'), 'an older worker');
  for (const size of [192, 512]) writeFileSync(join(icons, `${size}.png`), `png ${size}`);
  return {root, site, icons};
}

const WorkerList = (site) => JSON.parse(/const kFiles = (\[[^\]]*\]);/.exec(readFileSync(join(site, 'sw.js'), 'utf8'))[1]);

test('the worker caches every file of the site and the page by its folder', (t) => {
  const {root, site, icons} = FakeSite();
  t.after(() => rmSync(root, {recursive: true}));
  FinishSite(site, icons);
  assert.deepEqual(WorkerList(site), [
    './', 'colour-meadow.wasm', 'data/assets.data', 'icon-192.png', 'icon-512.png', 'index.html', 'manifest.webmanifest',
  ]);
  const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'Colour Meadow');
  assert.equal(manifest.display, 'fullscreen');
  assert.deepEqual(manifest.icons.map((i) => [i.src, i.sizes]), [['icon-192.png', '192x192'], ['icon-512.png', '512x512']]);
  assert.equal(readFileSync(join(site, 'icon-512.png'), 'utf8'), 'png 512');
});

test('the version changes with any file and only then', (t) => {
  const {root, site, icons} = FakeSite();
  t.after(() => rmSync(root, {recursive: true}));
  const first = FinishSite(site, icons).version;
  assert.equal(FinishSite(site, icons).version, first, 'a second run over the same files');
  writeFileSync(join(site, 'data', 'assets.data'), 'datA');
  assert.notEqual(FinishSite(site, icons).version, first);
  assert.match(readFileSync(join(site, 'sw.js'), 'utf8'), /const kVersion = "[0-9a-f]{16}";/);
});

test('a folder without the page is refused', (t) => {
  const {root, site, icons} = FakeSite();
  t.after(() => rmSync(root, {recursive: true}));
  rmSync(join(site, 'index.html'));
  assert.throws(() => FinishSite(site, icons), /no index.html/);
});
