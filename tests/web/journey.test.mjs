// A child's first visit in a real browser, by touch: the splash, the main screen, a picture, a fill and a
// brush stroke, a pinch, a save; then a reload that continues the painting exactly and a gallery that
// holds it; then a visit without a network, served by the offline worker. Each step is a test of its own,
// named for what it checked; a step after a failed one is skipped.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {App, Distance, Launch, Until} from './browser.mjs';

const kPanel = 'Canvas/Paint/PaintPanel';
const kShades = 'Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Shades/';
const kBrushes = 'Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Brushes/';
const kWhite = [255, 255, 255];

let env, app;
let failed = false;
const s = {};  // what the steps found, for the ones after them

// A step that runs only while every step before it passed.
function Step(name, body) {
  test(name, {timeout: 180000}, async (t) => {
    if (failed) return t.skip('an earlier step failed');
    try {
      await body();
    } catch (err) {
      failed = true;
      if (app) err.message += `\n  last page lines:\n    ${app.log.slice(-15).join('\n    ')}`;
      throw err;
    }
  });
}

before(async () => {
  env = await Launch();
  app = await App.Open(env);
});
after(async () => {
  await env?.close();
});

// The middle of a patch of paper at least 2r + 1 pixels wide, on a grid over the panel, away from used.
function PaperSpot(pixels, used = [], r = 6) {
  for (let y = pixels.height * 0.15; y < pixels.height * 0.85; y += 9)
    for (let x = pixels.width * 0.15; x < pixels.width * 0.85; x += 9) {
      if (used.some((u) => Math.abs(u.x - x) < 60 && Math.abs(u.y - y) < 60)) continue;
      let white = true;
      for (let dy = -r; dy <= r && white; dy += 2)
        for (let dx = -r; dx <= r && white; dx += 2) white = Distance(pixels.at(x + dx, y + dy), kWhite) === 0;
      if (white) return {x, y};
    }
  return null;
}

Step('the page loads and shows the splash, then the main screen', async () => {
  await app.Goto();
  const first = await app.Dump(120000);
  assert.equal(first.screen.width, 1280, 'the canvas fills the page');
  assert.equal(first.screen.height, 720);
  s.splashSeen = first.objects.some((o) => o.scene === 'Splash');
  assert.ok(s.splashSeen, 'the first scene is the splash');
  const main = await app.Scene('MainScene', 'Canvas/Modes/Content/Mandala');
  s.mainAfterMs = Date.now() - app.started;
  for (const card of ['Mandala', 'Magic', 'Blank']) assert.ok(App.Find(main.dump, `Canvas/Modes/Content/${card}`), card);
});

Step('Pictures (a touch), a category and a picture open the paint screen', async () => {
  await app.TapObject('Canvas/Modes/Content/Mandala');
  await app.TapObject('Canvas/SelectCategory/AnimationHolder/Category1');
  const wall = await app.Settled('Canvas/SelectMandala/View/Pictures/Mandala');
  const first = wall.dump.objects
    .filter((o) => o.active && o.path === 'Canvas/SelectMandala/View/Pictures/Mandala')
    .sort((a, b) => b.rect.y - a.rect.y || a.rect.x - b.rect.x)[0];
  await app.Tap(App.Centre(first));
  const paint = await app.Scene('Gameplay', kPanel);
  s.panel = paint.object.rect;
});

Step('a touch tap fills a region with the shade that was picked', async () => {
  const shade = await app.TapObject(kShades + 'Shade3');
  const swatch = await app.Pixels(shade.rect);
  s.colour = swatch.at(swatch.width / 2, swatch.height / 2);
  const before = await app.Pixels(s.panel);
  const spot = PaperSpot(before);
  assert.ok(spot, 'the picture has paper to fill');
  await app.Tap({x: s.panel.x + spot.x, y: s.panel.y + spot.y});
  const after = await Until('the fill on screen', async () => {
    const p = await app.Pixels(s.panel);
    return Distance(p.at(spot.x, spot.y), kWhite) > 0 ? p : null;
  }, 20000);
  for (const [dx, dy] of [[0, 0], [-5, 0], [5, 0], [0, -5], [0, 5]]) {
    const got = after.at(spot.x + dx, spot.y + dy);
    assert.ok(Distance(got, s.colour) <= 2, `pixel ${dx}, ${dy} from the tap is ${got}, the shade ${s.colour}`);
  }
  s.fill = spot;
});

Step('a touch drag paints a brush stroke along the finger and nowhere else', async () => {
  await app.TapObject('Canvas/SubMenus/Tools/Brush');
  await app.TapObject(kBrushes + 'BrushFamily0');
  const before = await app.Pixels(s.panel);
  const y = s.fill.y > s.panel.height / 2 ? s.panel.height * 0.25 : s.panel.height * 0.75;
  const a = {x: s.panel.width * 0.2, y}, b = {x: s.panel.width * 0.8, y};
  await app.Drag({x: s.panel.x + a.x, y: s.panel.y + a.y}, {x: s.panel.x + b.x, y: s.panel.y + b.y});
  const after = await Until('the stroke on screen', async () => {
    const p = await app.Pixels(s.panel);
    return Distance(p.at((a.x + b.x) / 2, y), before.at((a.x + b.x) / 2, y)) > 0 ? p : null;
  }, 20000);
  let painted = 0, samples = 0;
  for (let x = a.x + 10; x <= b.x - 10; x += 10) {
    ++samples;
    if (Distance(after.at(x, y), s.colour) <= 40) ++painted;
  }
  assert.ok(painted >= samples * 0.8, `${painted} of ${samples} points along the stroke hold the shade`);
  // Well away from the finger and the fill, nothing changed.
  const farY = y < s.panel.height / 2 ? y + s.panel.height * 0.18 : y - s.panel.height * 0.18;
  for (let x = a.x; x <= b.x; x += 15)
    if (Math.abs(x - s.fill.x) > 80 && Math.abs(farY - s.fill.y) > 80)
      assert.deepEqual(after.at(x, farY), before.at(x, farY), `pixel ${x}, ${farY} of the panel changed`);
  s.painted = after;
});

Step('a two-finger pinch zooms the view', async () => {
  const centre = {x: s.panel.x + s.panel.width / 2, y: s.panel.y + s.panel.height / 2};
  await app.Pinch(centre, 80, 300);
  const zoomed = await Until('the panel grown', async () => {
    const {object} = await app.Settled(kPanel);
    return object.rect.width > s.panel.width * 1.3 ? object : null;
  }, 20000);
  s.zoomedWidth = zoomed.rect.width;
});

Step('save keeps the picture and the browser stores it', async () => {
  await app.TapObject('Canvas/UI/AnimationHolder/Save');
  await app.TapObject('PopUpDialogSavePicture/AnimationHolder/Body/ButtonsHolder/Store');
  const saved = await Until('a saved picture', async () => (await app.List('/data/pictures')).filter((n) => n.endsWith('.png')), 20000);
  s.picture = saved.find((n) => n.endsWith('.png'));
  await Until('the picture in IndexedDB', async () => (await app.Stored()).includes(`/data/pictures/${s.picture}`), 20000);
  const dump = await app.Dump();
  if (App.Find(dump, 'PopUpMessage/AnimationHolder/Body/ButtonsHolder/ButtonOk'))
    await app.TapObject('PopUpMessage/AnimationHolder/Body/ButtonsHolder/ButtonOk');
});

Step('home, then a reload: the main screen offers Continue and the gallery holds the picture', async () => {
  await app.TapObject('Canvas/UI/AnimationHolder/Home');
  await app.TapObject('ButtonsHolder/ButtonYes');
  await app.Scene('MainScene', 'Continue');
  await Until('the autosave in IndexedDB', async () => (await app.Stored()).includes('/data/autosave.bin'), 20000);
  await app.Reload();
  await app.Scene('MainScene', 'Continue', 120000);
  await app.TapObject('Canvas/Gallery');
  await app.Settled('Picture0');
});

Step("the browser's back button closes the gallery as the back key", async () => {
  await app.page.goBack({waitUntil: 'commit'}).catch(() => {});
  await Until('the gallery closed', async () => {
    const dump = await app.Dump();
    return !App.Find(dump, 'Picture0') && App.Find(dump, 'Canvas/Modes/Content/Mandala');
  }, 20000);
  assert.ok(app.page.url().startsWith(app.env.server.url), 'the page stayed');
});

Step('Continue restores the painting exactly, unzoomed, with nothing painted by the pinch', async () => {
  await app.TapObject('Continue');
  const paint = await app.Scene('Gameplay', kPanel);
  assert.deepEqual(paint.object.rect, s.panel, 'the panel where it was');
  const restored = await Until('the restored painting', async () => {
    const p = await app.Pixels(s.panel);
    return Distance(p.at(s.fill.x, s.fill.y), kWhite) > 0 ? p : null;
  }, 20000);
  let differ = 0, first = null;
  for (let i = 0; i < restored.bytes.length; i += 4)
    if (restored.bytes.readUInt32BE(i) !== s.painted.bytes.readUInt32BE(i)) {
      ++differ;
      first ??= i / 4;
    }
  assert.equal(differ, 0, `${differ} pixels differ from the painting before the pinch, the first at ` +
    `${first % restored.width}, ${Math.floor(first / restored.width)} from the top left`);
});

Step('offline, a reload starts the app from the offline worker', async () => {
  await Until('the offline worker in control', () => app.page.evaluate(() => !!navigator.serviceWorker.controller), 30000);
  await app.context.setOffline(true);
  await app.Reload();
  await app.Scene('MainScene', 'Continue', 120000);
  assert.ok(await app.page.evaluate(() => crossOriginIsolated), 'still isolated for threads');
  await app.context.setOffline(false);
});
