// Drives the web build in Debian's chromium, headless, through playwright-core: the app's scene dumps
// (every object's screen rectangle) say where to touch and what the screen shows, touches go in through
// the browser's own touch events, and pixels come back from screenshots of the page.
import {execFileSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {DecodePng} from './png.mjs';
import {Serve} from './serve.mjs';

const kRoot = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const kSite = process.env.CM_WEB_SITE || join(kRoot, 'build', 'web', 'site');

// The app writes a scene dump every few frames into its file system, where the test takes it.
const kLiveScript = '/tmp/cm-live.txt';
export const kLiveDump = '/tmp/cm-live.json';
const kLiveScriptText = 'wait 0.1\ndump /tmp/cm-live.json\n'.repeat(12000);

// Software WebGL: CI machines have no GPU.
const kArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

function ChromiumPath() {
  if (process.env.CM_CHROMIUM) return process.env.CM_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (apt-get install chromium, or set CM_CHROMIUM)');
}

// The site served on 127.0.0.1 and a headless chromium; close() ends both.
export async function Launch() {
  if (!existsSync(join(kSite, 'index.html'))) throw new Error(`no web build in ${kSite} (run ./web --build)`);
  const server = await Serve(kSite);
  const browser = await chromium.launch({
    executablePath: ChromiumPath(),
    args: kArgs,
  });
  return {
    server,
    browser,
    executablePath: ChromiumPath(),
    args: kArgs,
    close: async () => {
      await browser.close();
      await server.close();
    },
  };
}

const Sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls probe until it returns a truthy value, which it returns; fails after timeout with what.
export async function Until(what, probe, timeout = 60000) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      last = await probe();
      if (last) return last;
    } catch (err) {
      last = err;
    }
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}${last instanceof Error ? ` (${last.message})` : ''}`);
    await Sleep(50);
  }
}

// One browser context (a tablet: touch, landscape) with one page of the app.
export class App {
  static async Open(env, {width = 1280, height = 720} = {}) {
    const context = await env.browser.newContext(App.ContextOptions(width, height));
    return App.Attach(env, context, await context.newPage());
  }

  static ContextOptions(width = 1280, height = 720) {
    return {viewport: {width, height}, deviceScaleFactor: 1, hasTouch: true};
  }

  // The app in a page of a context made elsewhere (a persistent one, with a disk cache as on a device).
  static async Attach(env, context, page) {
    const app = new App(env, context, page);
    await page.addInitScript(
      ([path, text]) => {
        window.cmFiles = {[path]: text};
      },
      [kLiveScript, kLiveScriptText],
    );
    page.on('console', (m) => app.log.push(m.text()));
    page.on('pageerror', (e) => app.log.push(`page error: ${e.message}`));
    app.cdp = await context.newCDPSession(page);
    return app;
  }

  constructor(env, context, page) {
    this.env = env;
    this.context = context;
    this.page = page;
    this.log = [];
  }

  // Loads the page with the app's options in the query (and the live dump script).
  async Goto(query = {}) {
    const params = new URLSearchParams({...query, script: kLiveScript});
    this.started = Date.now();
    await this.page.goto(`${this.env.server.url}?${params}`);
  }

  async Reload() {
    this.started = Date.now();
    await this.page.reload();
  }

  // A scene dump written after this call.
  async Dump(timeout = 60000) {
    await this.page.evaluate((p) => window.Module && Module.cmTakeFile && Module.cmTakeFile(p), kLiveDump);
    const text = await Until('a scene dump', () =>
      this.page.evaluate((p) => {
        const bytes = window.Module && Module.cmTakeFile && Module.cmTakeFile(p);
        return bytes ? new TextDecoder().decode(bytes) : null;
      }, kLiveDump), timeout);
    return JSON.parse(text);
  }

  // The active object whose path ends with suffix ("/Save", "Canvas/Gallery"), or undefined.
  static Find(dump, suffix) {
    return dump.objects.find((o) => o.active && (o.path === suffix || o.path.endsWith('/' + suffix)));
  }

  // Waits until the object is shown and every button on screen has kept its place for two dumps: the
  // animations have ended, and nothing on its way out still covers the object.
  async Settled(suffix, timeout = 60000) {
    const buttons = (dump) =>
      JSON.stringify(dump.objects.filter((o) => o.active && 'interactable' in o).map((o) => [o.path, o.rect, o.interactable]));
    let previous = null;
    return Until(`"${suffix}" on screen and at rest`, async () => {
      const dump = await this.Dump();
      const o = App.Find(dump, suffix);
      const now = o ? buttons(dump) : null;
      const same = now !== null && now === previous;
      previous = now;
      return same ? {object: o, dump} : null;
    }, timeout);
  }

  async Scene(name, suffix, timeout) {
    return Until(`scene ${name}`, async () => {
      const found = await this.Settled(suffix, timeout);
      return found.object.scene === name ? found : null;
    }, timeout);
  }

  // Page (CSS) pixels of a screen point (origin bottom-left, as the app's dumps give it).
  Css(x, y) {
    return {x, y: this.page.viewportSize().height - y};
  }

  static Centre(o) {
    return {x: o.rect.x + o.rect.width / 2, y: o.rect.y + o.rect.height / 2};
  }

  async Frames(n = 2) {
    await this.page.evaluate(
      (count) =>
        new Promise((done) => {
          const step = (left) => (left ? requestAnimationFrame(() => step(left - 1)) : done());
          step(count);
        }),
      n,
    );
  }

  // Touches: each entry of steps is the list of fingers down at that moment, as screen points.
  async Touch(steps) {
    let down = 0;
    for (const fingers of steps) {
      const points = fingers.map((p, id) => ({...this.Css(p.x, p.y), id, radiusX: 4, radiusY: 4, force: 1}));
      const type = !down ? 'touchStart' : points.length < down ? 'touchEnd' : 'touchMove';
      await this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
      down = points.length;
      await this.Frames(1);
    }
    await this.cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await this.Frames(2);
  }

  async Tap(point) {
    await this.Touch([[point], [point]]);
  }

  async TapObject(suffix) {
    const {object} = await this.Settled(suffix);
    await this.Tap(App.Centre(object));
    return object;
  }

  // Taps the object until done() holds: pop-ups take no taps while they open, which their rectangles do
  // not show. Only for taps whose repetition does no harm once the first one worked.
  async TapUntil(suffix, what, done, timeout = 30000) {
    const end = Date.now() + timeout;
    for (;;) {
      await this.TapObject(suffix);
      try {
        return await Until(what, done, 3000);
      } catch (err) {
        if (Date.now() > end) throw err;
      }
    }
  }

  // A finger drawn from a to b in steps frames.
  async Drag(a, b, steps = 20) {
    const path = [];
    for (let i = 0; i <= steps; ++i) path.push([{x: a.x + ((b.x - a.x) * i) / steps, y: a.y + ((b.y - a.y) * i) / steps}]);
    await this.Touch(path);
  }

  // Two fingers about centre, from distance from to distance to.
  async Pinch(centre, from, to, steps = 12) {
    const path = [];
    for (let i = 0; i <= steps; ++i) {
      const d = (from + ((to - from) * i) / steps) / 2;
      path.push([{x: centre.x - d, y: centre.y}, {x: centre.x + d, y: centre.y}]);
    }
    await this.Touch(path);
  }

  // The pixels of a screen rectangle (origin bottom-left) as {width, height, at(x, y) → [r, g, b]},
  // where (x, y) is again from the bottom-left of the rectangle.
  async Pixels(rect) {
    const h = this.page.viewportSize().height;
    const clip = {x: Math.round(rect.x), y: Math.round(h - rect.y - rect.height), width: Math.round(rect.width),
      height: Math.round(rect.height)};
    const png = DecodePng(await this.page.screenshot({clip, animations: 'allow', caret: 'initial'}));
    return {
      width: png.width,
      height: png.height,
      bytes: png.pixels,
      at(x, y) {
        const i = 4 * ((png.height - 1 - Math.floor(y)) * png.width + Math.floor(x));
        return [png.pixels[i], png.pixels[i + 1], png.pixels[i + 2]];
      },
    };
  }

  // Names of the files in a folder of the app's file system.
  async List(dir) {
    return this.page.evaluate((d) => Array.from(Module.cmListDir(d)), dir);
  }

  // The keys that the browser's IndexedDB holds for the stored data folder (what a reload will find).
  async Stored() {
    return this.page.evaluate(
      () =>
        new Promise((resolve, reject) => {
          const open = indexedDB.open('/data');
          open.onerror = () => reject(open.error);
          open.onsuccess = () => {
            const db = open.result;
            if (!db.objectStoreNames.contains('FILE_DATA')) return resolve([]);
            const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
            keys.onsuccess = () => resolve(keys.result.map(String));
            keys.onerror = () => reject(keys.error);
          };
        }),
    );
  }

  async close() {
    await this.context.close();
  }
}

// The largest difference of any channel between two colours.
export const Distance = (a, b) => Math.max(...a.map((v, i) => Math.abs(v - b[i])));
