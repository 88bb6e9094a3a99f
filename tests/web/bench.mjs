// Measures the web build in headless chromium beside the native build, in one run:
//   node tests/web/bench.mjs [--native BENCH_BINARY] [--actions N]
// - the transfer of a first visit (each file gzip-compressed, as a server would send it; the offline
//   worker's checks included), and the raw bytes;
// - navigation to the main screen, against the native start (its splash at 60 frames a second plus the
//   native time to get there);
// - the frame that fills blank paper (a 1024 x 1024 region) and the frames of a brush stroke, against
//   BM_FloodFillWholeCanvas plus BM_GameplayIdleFrame and BM_GameplayStrokeFrame of the native suite;
// - the WebAssembly heap after a painting of N actions (default 1000).
// The native numbers come from the Google Benchmark binary that ./bench builds (build/bench/...).
import {execFileSync} from 'node:child_process';
import {existsSync, readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';
import {App, Launch, Until} from './browser.mjs';

const kRoot = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const argv = process.argv.slice(2);
const Option = (name, fallback) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : fallback);
const kNative = Option('--native', join(kRoot, 'build', 'bench', 'benchmarks', 'colour-meadow-bench'));
const kActions = Number(Option('--actions', 1000));
const kBrushes = 'Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Brushes/';
const kShades = 'Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Shades/';

// The duration of every animation frame callback (the app's whole frame), recorded by the page.
function TimeFrames() {
  const raf = window.requestAnimationFrame.bind(window);
  window.cmFrameTimes = [];
  window.requestAnimationFrame = (callback) =>
    raf((t) => {
      const start = performance.now();
      callback(t);
      window.cmFrameTimes.push(performance.now() - start);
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

async function FrameTimes(app, action) {
  await app.page.evaluate(() => (window.cmFrameTimes = []));
  await action();
  return app.page.evaluate(() => window.cmFrameTimes.slice());
}

async function Main() {
  const native = Native();
  const env = await Launch();
  const app = await App.Open(env);
  await app.page.addInitScript(TimeFrames);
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

    // Blank paper: one fill of the whole canvas, then a stroke with the largest soft brush.
    await app.TapObject('Canvas/Modes/Content/Blank');
    const {object: panel} = await app.Scene('Gameplay', 'Canvas/Paint/PaintPanel');
    const centre = App.Centre(panel);
    await app.TapObject(kShades + 'Shade3');
    await app.Frames(30);
    const fillFrames = await FrameTimes(app, async () => {
      await app.Tap(centre);
      await app.Frames(10);
    });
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

    const fillMs = Math.max(...fillFrames);
    const strokeMedian = Median(strokeFrames), strokeMax = Math.max(...strokeFrames);
    const lines = [
      `first visit transfer: ${MB(gzip)} gzip (${MB(raw)} raw, ${env.server.sent.length} requests)`,
      `navigation to the main screen: ${Ms(startMs)}` + (native ? `, native ${Ms(native.startMs)}, ratio ${(startMs / native.startMs).toFixed(2)}` : ''),
      `fill of blank paper (the frame): ${Ms(fillMs)}` +
        (native ? `, native fill ${Ms(native.fillMs)} + idle frame ${Ms(native.idleFrameMs)}, ratio ${(fillMs / (native.fillMs + native.idleFrameMs)).toFixed(2)}` : ''),
      `brush stroke frames: median ${Ms(strokeMedian)}, max ${Ms(strokeMax)} over ${strokeFrames.length}` +
        (native ? `, native ${Ms(native.strokeFrameMs)}, ratio ${(strokeMedian / native.strokeFrameMs).toFixed(2)}` : ''),
      `wasm heap: ${MB(heapBefore)} before, ${MB(heapAfter)} after ${kActions} actions`,
    ];
    if (!native) lines.push(`(no native numbers: build ${kNative} with ./bench first)`);
    console.log(lines.join('\n'));
  } finally {
    await env.close();
  }
}

Main().catch((err) => {
  console.error(`web bench: ${err.message}`);
  process.exit(1);
});
