// Measures the web build in headless chromium beside the native build, in one run:
//   node tests/web/bench.mjs [--native BENCH_BINARY] [--actions N]
// - the transfer of a first visit (each file gzip-compressed, as a server would send it; the offline
//   worker's checks included), and the raw bytes;
// - navigation to the main screen, against the native start (its splash at 60 frames a second plus the
//   native time to get there);
// - the frame that fills blank paper (the 1024 x 1024 canvas: the frame that uploads it, unless that frame
//   also wrote the test's scene dump), against the same fills run natively by the app headless (what a
//   script of fills costs beyond the same script tapping beside the canvas, per fill, plus an idle frame);
//   the frames of a brush stroke, against BM_GameplayStrokeFrame;
// - the WebAssembly heap after a painting of N actions (default 1000).
// The native numbers come from the Google Benchmark binary and the app that ./bench --web builds.
// The browser runs with a profile on disk, so that its cache behaves as on a device.
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {chromium} from 'playwright-core';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';
import {App, Launch, Until, kLiveDump} from './browser.mjs';

const kRoot = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const argv = process.argv.slice(2);
const Option = (name, fallback) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : fallback);
const kNative = Option('--native', join(kRoot, 'build', 'bench', 'benchmarks', 'colour-meadow-bench'));
const kNativeApp = Option('--native-app', join(kRoot, 'build', 'bench', 'colour-meadow'));
const kActions = Number(Option('--actions', 1000));
const kFills = 20;
// Natively a fill costs a few milliseconds among whole runs of the app: many of them, best of five runs.
const kNativeFills = 60;
const kBrushes = 'Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Brushes/';
const kShades = 'Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Shades/';

// The duration of every animation frame callback (the app's whole frame), recorded by the page, and with
// each frame whether it wrote the test's own scene dump (several milliseconds of JSON that the app never
// makes for a child) and whether it uploaded a texture of a quarter megapixel or more (a canvas redrawn).
function TimeFrames(dumpPath) {
  const raf = window.requestAnimationFrame.bind(window);
  window.cmFrameTimes = [];
  window.cmFrameMarks = [];
  let uploaded = false;
  for (const gl of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!gl) continue;
    const texSubImage2D = gl.prototype.texSubImage2D;
    gl.prototype.texSubImage2D = function (...args) {
      if (args.length >= 9 && args[4] * args[5] >= 1 << 18) uploaded = true;
      return texSubImage2D.apply(this, args);
    };
  }
  const dumpStamp = () => {
    try {
      return Module.FS.stat(dumpPath).mtime.getTime();
    } catch {
      return 0;
    }
  };
  window.requestAnimationFrame = (callback) =>
    raf((t) => {
      const dumped = dumpStamp();
      uploaded = false;
      const start = performance.now();
      callback(t);
      window.cmFrameTimes.push(performance.now() - start);
      window.cmFrameMarks.push({dump: dumpStamp() !== dumped, upload: uploaded});
    });
}

const Median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const Ms = (v) => `${v.toFixed(2)} ms`;
const MB = (v) => `${(v / 1e6).toFixed(2)} MB`;

function Native() {
  if (!existsSync(kNative)) return null;
  const out = execFileSync(kNative, [
    '--benchmark_filter=^BM_(AppStartToMainScreen|FloodFillWholeCanvas|GameplayIdleFrame|GameplayStrokeFrame)$',
    '--benchmark_format=json', '--benchmark_min_time=0.2',
  ], {encoding: 'utf8', env: {...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy'}, maxBuffer: 1 << 26});
  const runs = Object.fromEntries(JSON.parse(out).benchmarks.map((b) => [b.name, b]));
  const ms = (name) => {
    const b = runs[name];
    const scale = {ns: 1e-6, us: 1e-3, ms: 1, s: 1000}[b.time_unit];
    return b.real_time * scale;
  };
  return {
    startMs: ms('BM_AppStartToMainScreen') + (runs.BM_AppStartToMainScreen.splash_frames / 60) * 1000,
    fillMs: ms('BM_FloodFillWholeCanvas'),
    idleFrameMs: ms('BM_GameplayIdleFrame'),
    strokeFrameMs: ms('BM_GameplayStrokeFrame'),
  };
}

// Milliseconds of the fastest of five headless runs of the native app on a script.
function NativeRun(script) {
  const dir = mkdtempSync(join(tmpdir(), 'cm-webbench-'));
  try {
    writeFileSync(join(dir, 'script.txt'), script);
    let best = Infinity;
    for (let i = 0; i < 5; ++i) {
      const start = process.hrtime.bigint();
      execFileSync(kNativeApp, ['--headless', '--size', '1280x720', '--scene', 'MainScene', '--script', join(dir, 'script.txt'),
        '--data-dir', join(dir, `data${i}`)], {env: {...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy'}});
      best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e6);
    }
    return best;
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// The cost of a fill frame natively: kNativeFills fills of blank paper at the panel's centre against the same
// script tapping a spot beside the canvas, per fill, plus an idle frame.
function NativeFillFrame(centre, idleFrameMs) {
  if (!existsSync(kNativeApp)) return null;
  const script = (tap) => {
    let text = 'wait 1\ntapobj Canvas/Modes/Content/Blank\nwait 2\n';
    for (let i = 0; i < kNativeFills; ++i) text += `tapobj ${kShades}Shade${i % 2 ? 0 : 3}\nframes 2\n${tap}\nframes 5\n`;
    return text;
  };
  const fills = NativeRun(script(`tap ${Math.round(centre.x)} ${Math.round(centre.y)}`));
  const beside = NativeRun(script('tap 1240 360'));
  return Math.max(0, fills - beside) / kNativeFills + idleFrameMs;
}

async function FrameTimes(app, action) {
  return (await MarkedFrames(app, action)).map((f) => f.ms);
}

// The frames during action: {ms, dump, upload} each (see TimeFrames).
async function MarkedFrames(app, action) {
  await app.page.evaluate(() => {
    window.cmFrameTimes = [];
    window.cmFrameMarks = [];
  });
  await action();
  return app.page.evaluate(() => window.cmFrameTimes.map((ms, k) => ({ms, ...window.cmFrameMarks[k]})));
}

async function Main() {
  const native = Native();
  const env = await Launch();
  const profile = mkdtempSync(join(tmpdir(), 'cm-webbench-profile-'));
  const context = await chromium.launchPersistentContext(profile, {executablePath: env.executablePath, args: env.args,
    ...App.ContextOptions()});
  const app = await App.Attach(env, context, context.pages()[0] || (await context.newPage()));
  await app.page.addInitScript(TimeFrames, kLiveDump);
  try {
    // First visit: everything the page and the offline worker fetch.
    await app.Goto();
    await app.Scene('MainScene', 'Canvas/Modes/Content/Mandala', 120000);
    const startMs = Date.now() - app.started;
    await Until('the offline worker in control', () => app.page.evaluate(() => !!navigator.serviceWorker.controller), 120000);
    let raw = 0, gzip = 0;
    for (const {file, bytes} of env.server.sent) {
      if (!bytes) continue;
      raw += bytes;
      gzip += gzipSync(readFileSync(file)).length;
    }

    // Blank paper: fills of the whole canvas in two shades by turns, then a stroke with the largest soft brush.
    await app.TapObject('Canvas/Modes/Content/Blank');
    const {object: panel} = await app.Scene('Gameplay', 'Canvas/Paint/PaintPanel');
    const centre = App.Centre(panel);
    // The fill's own frame is the one that uploads the canvas; a fill whose frame also wrote the test's scene
    // dump measures the dump more than the fill, and is made again.
    const fills = [];
    let dumpedFills = 0;
    for (let i = 0; fills.length < kFills && i < 3 * kFills; ++i) {
      await app.TapObject(kShades + `Shade${i % 2 ? 0 : 3}`);
      const frames = (
        await MarkedFrames(app, async () => {
          await app.Tap(centre);
          await app.Frames(5);
        })
      ).filter((f) => f.upload);
      if (frames.length === 0) throw new Error('a fill of blank paper uploaded no canvas');
      if (frames.some((f) => f.dump)) ++dumpedFills;
      else fills.push(Math.max(...frames.map((f) => f.ms)));
    }
    if (fills.length === 0) throw new Error('every fill frame also wrote a scene dump');
    await app.TapObject('Canvas/SubMenus/Tools/Brush');
    await app.TapObject(kBrushes + 'BrushFamily6');
    const y = panel.rect.y + panel.rect.height * 0.5;
    const strokeFrames = await FrameTimes(app, () =>
      app.Drag({x: panel.rect.x + 40, y}, {x: panel.rect.x + panel.rect.width - 40, y}, 60));

    // A painting of many actions: short strokes in turn with fills, in two shades.
    const heapBefore = await app.page.evaluate(() => Module.cmHeapBytes());
    await app.TapObject('Canvas/SubMenus/Tools/Fill');
    for (let i = 0; i < kActions; ++i) {
      if (i % 50 === 0) await app.TapObject(kShades + (i % 100 ? 'Shade0' : 'Shade3'));
      const x = panel.rect.x + 30 + ((i * 37) % (panel.rect.width - 60));
      const y2 = panel.rect.y + 30 + ((i * 53) % (panel.rect.height - 60));
      await app.Tap({x, y: y2});
    }
    await app.Frames(10);
    const heapAfter = await app.page.evaluate(() => Module.cmHeapBytes());

    const fillMs = Median(fills);
    const nativeFillMs = native && NativeFillFrame(centre, native.idleFrameMs);
    const strokeMedian = Median(strokeFrames), strokeMax = Math.max(...strokeFrames);
    const lines = [
      `first visit transfer: ${MB(gzip)} gzip (${MB(raw)} raw, ${env.server.sent.length} requests)`,
      `navigation to the main screen: ${Ms(startMs)}` + (native ? `, native ${Ms(native.startMs)}, ratio ${(startMs / native.startMs).toFixed(2)}` : ''),
      `frame of a fill of blank paper: median ${Ms(fillMs)} of ${fills.length} (${dumpedFills} more shared their frame with a scene dump)` +
        (nativeFillMs ? `, native ${Ms(nativeFillMs)}, ratio ${(fillMs / nativeFillMs).toFixed(2)}` : '') +
        (native ? ` (the fill alone natively, BM_FloodFillWholeCanvas: ${Ms(native.fillMs)})` : ''),
      `brush stroke frames: median ${Ms(strokeMedian)}, max ${Ms(strokeMax)} over ${strokeFrames.length}` +
        (native ? `, native ${Ms(native.strokeFrameMs)}, ratio ${(strokeMedian / native.strokeFrameMs).toFixed(2)}` : ''),
      `wasm heap: ${MB(heapBefore)} before, ${MB(heapAfter)} after ${kActions} actions`,
    ];
    if (!native) lines.push(`(no native numbers: build ${kNative} with ./bench first)`);
    console.log(lines.join('\n'));
  } finally {
    await context.close();
    await env.close();
    rmSync(profile, {recursive: true, force: true});
  }
}

Main().catch((err) => {
  console.error(`web bench: ${err.message}`);
  process.exit(1);
});
