// The page glue against a fake page and a fake Emscripten runtime: what reaches the app's command line,
// when the data folder is loaded and flushed, and what the browser's buttons and gestures do.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import vm from 'node:vm';

const kSource = readFileSync(new URL('../../webpage/page.js', import.meta.url), 'utf8');

class Events {
  constructor() {
    this.listeners = {};
  }
  addEventListener(type, fn) {
    (this.listeners[type] ||= []).push(fn);
  }
  dispatchEvent(event) {
    for (const fn of this.listeners[event.type] || []) fn(event);
  }
}

// A page at url with the runtime pieces page.js uses; calls records what the glue did, in order.
function FakePage(url, {persist = true} = {}) {
  const calls = [];
  const syncs = [];  // pending syncfs callbacks: [populate, done]
  const files = new Map();
  const doc = new Events();
  Object.assign(doc, {
    hidden: false,
    body: {appendChild: () => {}},
    getElementById: () => null,
    createElement: () => ({click() { calls.push(['click', this.download, this.href]); }, remove() {}}),
  });
  const win = new Events();
  const location = new URL(url);
  Object.assign(win, {
    document: doc,
    location: {search: location.search, href: location.href},
    history: {
      pushState: (s) => calls.push(['pushState', s.cm]),
      replaceState: (s) => calls.push(['replaceState', s.cm]),
      back: () => calls.push(['back']),
    },
    navigator: {storage: {persisted: async () => false, persist: async () => persist}},
    setTimeout: () => 1,
    clearTimeout: () => {},
    URL: {createObjectURL: (blob) => `blob:${blob.size}`, revokeObjectURL: () => {}},
    Blob: class {
      constructor(parts) {
        this.size = parts.reduce((n, p) => n + p.length, 0);
      }
    },
    KeyboardEvent: class {
      constructor(type, init) {
        this.type = type;
        Object.assign(this, init);
      }
    },
  });
  const module = {
    addRunDependency: (id) => calls.push(['addRunDependency', id]),
    removeRunDependency: (id) => calls.push(['removeRunDependency', id]),
    _cm_pause: () => calls.push(['pause']),
    _cm_back: () => calls.push(['back key']),
  };
  const FS = {
    mkdir: (p) => calls.push(['mkdir', p]),
    mount: (type, opts, p) => calls.push(['mount', type.name, p]),
    syncfs: (populate, done) => {
      calls.push(['syncfs', populate]);
      syncs.push(done);
    },
    readFile: (p) => {
      if (!files.has(p)) throw new Error('ENOENT');
      return files.get(p);
    },
    writeFile: (p, d) => files.set(p, d),
  };
  const warnings = [];
  const context = vm.createContext({
    Module: module, FS, IDBFS: {name: 'IDBFS'}, window: win, document: doc, URL, URLSearchParams, Promise,
    fetch: async (u) => ({ok: true, text: async () => `script from ${u}`}),
    console: {log: () => {}, warn: (t) => warnings.push(t)},
  });
  vm.runInContext(kSource, context);
  return {module, win, doc, calls, syncs, files, warnings, CmPage: context.CmPage};
}

// Arrays made inside the page's realm compare by value only once copied out of it.
const Plain = (v) => JSON.parse(JSON.stringify(v));
const Tick = () => new Promise((r) => setImmediate(r));

test('the query string becomes the app command line', () => {
  const {CmPage} = FakePage('http://127.0.0.1:8080/');
  const cases = [
    {name: 'plain page', query: '', args: ['--data-dir', '/data']},
    {name: 'scene and seed', query: '?scene=Gameplay&seed=3', args: ['--scene', 'Gameplay', '--seed', '3', '--data-dir', '/data']},
    {name: 'switches', query: '?verbose&headless=0', args: ['--verbose', '--data-dir', '/data']},
    {name: 'unknown keys are dropped', query: '?utm_source=mail&frames=9', args: ['--frames', '9', '--data-dir', '/data']},
    {name: 'another data folder', query: '?data-dir=/tmp/run', args: ['--data-dir', '/tmp/run']},
    {name: 'a script in the file system', query: '?script=/tmp/s.txt', args: ['--script', '/tmp/s.txt', '--data-dir', '/data']},
    {name: 'a script of the site', query: '?script=tests/go.txt', args: ['--script', '/scripts/go.txt', '--data-dir', '/data'],
     url: 'http://127.0.0.1:8080/app/tests/go.txt'},
    {name: 'a script of another site', query: '?script=https://example.org/x.txt', args: ['--data-dir', '/data']},
  ];
  for (const c of cases) {
    const got = CmPage.ArgumentsFromQuery(c.query, 'http://127.0.0.1:8080/app/index.html' + c.query);
    assert.deepEqual(Plain(got.args), c.args, c.name);
    assert.equal(got.scriptUrl, c.url || null, c.name);
  }
});

test('syncs run one at a time and a request made during one gets a sync of its own', async () => {
  const {CmPage} = FakePage('http://h/');
  const runs = [];
  const request = CmPage.SyncQueue((done) => runs.push(done));
  const first = request();
  const second = request();
  const third = request();
  assert.equal(runs.length, 1, 'the second sync waits for the first');
  runs[0]('disk full');
  assert.equal(await first, 'disk full');
  assert.equal(runs.length, 2, 'the queued requests share one sync');
  runs[1]();
  assert.deepEqual([await second, await third], [null, null]);
  const idle = request();
  assert.equal(runs.length, 3, 'an idle queue starts at once');
  runs[2]();
  assert.equal(await idle, null);
});

test('the data folder is loaded before main and flushed only once it was loaded', async () => {
  const page = FakePage('http://h/?scene=Gameplay');
  assert.deepEqual(Plain(page.module.arguments), ['--scene', 'Gameplay', '--data-dir', '/data']);
  assert.equal(await page.module.cmPersist(), 'no lasting storage in this visit', 'nothing is flushed over unread data');
  for (const run of page.module.preRun) run();
  const order = page.calls.map((c) => c.join(' '));
  assert.ok(order.includes('mount IDBFS /data'));
  assert.ok(order.indexOf('addRunDependency cm-data') < order.indexOf('syncfs true'));
  assert.ok(!order.includes('removeRunDependency cm-data'), 'main waits for the stored data');
  page.syncs.shift()(null);
  assert.ok(page.calls.some((c) => c.join(' ') === 'removeRunDependency cm-data'));
  assert.equal(page.module.cmDataLoaded, true);
  const flushed = page.module.cmPersist();
  assert.deepEqual(page.calls.at(-1), ['syncfs', false]);
  page.syncs.shift()(null);
  assert.equal(await flushed, null);
});

test('unreadable storage still starts the app, in memory only', async () => {
  const page = FakePage('http://h/');
  for (const run of page.module.preRun) run();
  page.syncs.shift()(new Error('QuotaExceededError'));
  assert.ok(page.calls.some((c) => c.join(' ') === 'removeRunDependency cm-data'));
  assert.match(page.warnings.join('\n'), /could not be read .*memory only/);
  assert.notEqual(await page.module.cmPersist(), null);
  assert.ok(!page.calls.some((c) => c[0] === 'syncfs' && c[1] === false), 'an empty folder never overwrites the stored one');
});

test('a site script is fetched into the file system before main', async () => {
  const page = FakePage('http://h/app/?script=journey.txt');
  for (const run of page.module.preRun) run();
  assert.ok(page.calls.some((c) => c.join(' ') === 'addRunDependency cm-script'));
  await Tick();
  await Tick();
  assert.equal(page.files.get('/scripts/journey.txt'), 'script from http://h/app/journey.txt');
  assert.ok(page.calls.some((c) => c.join(' ') === 'removeRunDependency cm-script'));
});

test('hiding or leaving the page pauses the app and flushes', async () => {
  const page = FakePage('http://h/');
  for (const run of page.module.preRun) run();
  page.syncs.shift()(null);
  page.module.onRuntimeInitialized();
  page.doc.hidden = true;
  page.doc.dispatchEvent({type: 'visibilitychange'});
  const tail = page.calls.slice(-2).map((c) => c.join(' '));
  assert.deepEqual(tail, ['pause', 'syncfs false'], 'the autosave is written before the flush');
  page.win.dispatchEvent({type: 'pagehide'});
  assert.equal(page.calls.filter((c) => c[0] === 'syncfs' && c[1] === false).length, 1, 'the second flush waits');
  page.syncs.shift()(null);
  await Tick();
  assert.equal(page.calls.filter((c) => c[0] === 'syncfs' && c[1] === false).length, 2);
});

test('the back button is the back key, and the page keeps its history entry', () => {
  const page = FakePage('http://h/');
  assert.deepEqual(page.calls.slice(0, 2), [['replaceState', 'base'], ['pushState', 'app']]);
  page.win.dispatchEvent({type: 'popstate'});
  assert.deepEqual(page.calls.slice(-2), [['pushState', 'app'], ['back key']]);
  page.module.onExit(0);
  page.win.dispatchEvent({type: 'popstate'});
  assert.deepEqual(page.calls.at(-1), ['back'], 'after the app quit, back leaves the page');
});

test('without an exported back function the back key is an Escape that SDL can read', () => {
  const page = FakePage('http://h/');
  delete page.module._cm_back;
  const seen = [];
  page.win.addEventListener('keydown', (e) => seen.push([e.type, e.key, e.keyCode]));
  page.win.addEventListener('keyup', (e) => seen.push([e.type, e.key, e.keyCode]));
  page.win.dispatchEvent({type: 'popstate'});
  assert.deepEqual(seen, [['keydown', 'Escape', 27], ['keyup', 'Escape', 27]]);
});

test('a refused lasting storage is said once and changes nothing else', async () => {
  const page = FakePage('http://h/', {persist: false});
  await Tick();
  await Tick();
  assert.equal(page.warnings.filter((w) => /did not grant lasting storage/.test(w)).length, 1);
});

test('a picture of the data folder downloads under its name; a missing one does not', () => {
  const page = FakePage('http://h/');
  page.files.set('/data/pictures/Sun.png', new Uint8Array(7));
  assert.equal(page.module.cmDownload('/data/pictures/Sun.png', 'Colour Meadow Sun.png'), true);
  assert.deepEqual(page.calls.at(-1), ['click', 'Colour Meadow Sun.png', 'blob:7']);
  assert.equal(page.module.cmDownload('/data/pictures/none.png', 'x.png'), false);
  assert.match(page.warnings.at(-1), /nothing to download/);
});

test('the long press, the double tap and the page pinch never reach the browser', () => {
  const page = FakePage('http://h/');
  for (const type of ['contextmenu', 'dblclick', 'gesturestart', 'touchmove']) {
    let stopped = false;
    page.doc.dispatchEvent({type, preventDefault: () => (stopped = true)});
    assert.ok(stopped, type);
  }
});
