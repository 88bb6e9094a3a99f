// A child's first visit in a real browser, by touch: the splash, the main screen, a picture, a fill and a
// brush stroke, a pinch, a save; then a reload that continues the painting exactly and a gallery that
// holds it; then a visit without a network, served by the offline worker. Each step is a test of its own,
// named for what it checked; a step after a failed one is skipped.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {App, Distance, Launch, Until, kSite} from './browser.mjs';

const kPanel = 'Canvas/Paint/PaintPanel';
const kShades = 'Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Shades/';
const kBrushes = 'Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Brushes/';

// Where a failing step leaves a picture of the page: beside the site, in the build tree.
const kShots = join(kSite, '..', 'test-shots');
mkdirSync(kShots, {recursive: true});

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
      if (app) {
        err.message += `\n  last page lines:\n    ${app.log.slice(-15).join('\n    ')}`;
        const shot = join(kShots, 'journey-failure.png');
        await app.page.screenshot({path: shot}).then(() => (err.message += `\n  the page: ${shot}`), () => {});
      }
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

// The paper's colour: the commonest over a grid of the panel.
function PaperColour(pixels) {
  const count = new Map();
  for (let y = 5; y < pixels.height; y += 7)
    for (let x = 5; x < pixels.width; x += 7) {
      const key = pixels.at(x, y).join(',');
      count.set(key, (count.get(key) || 0) + 1);
    }
  return [...count.entries()].sort((a, b) => b[1] - a[1])[0][0].split(',').map(Number);
}

// The middle of a patch of paper at least 2r + 1 pixels wide, on a grid over the panel, away from used.
function PaperSpot(pixels, paper, used = [], r = 6) {
  for (let y = pixels.height * 0.15; y < pixels.height * 0.85; y += 9)
    for (let x = pixels.width * 0.15; x < pixels.width * 0.85; x += 9) {
      if (used.some((u) => Math.abs(u.x - x) < 60 && Math.abs(u.y - y) < 60)) continue;
      let plain = true;
      for (let dy = -r; dy <= r && plain; dy += 2)
        for (let dx = -r; dx <= r && plain; dx += 2) plain = Distance(pixels.at(x + dx, y + dy), paper) === 0;
      if (plain) return {x, y};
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
  s.paper = PaperColour(before);
  const spot = PaperSpot(before, s.paper);
  assert.ok(spot, 'the picture has paper to fill');
  await app.Tap({x: s.panel.x + spot.x, y: s.panel.y + spot.y});
  const after = await Until('the fill on screen', async () => {
    const p = await app.Pixels(s.panel);
    return Distance(p.at(spot.x, spot.y), s.paper) > 0 ? p : null;
  }, 20000);
  for (const [dx, dy] of [[0, 0], [-5, 0], [5, 0], [0, -5], [0, 5]]) {
    const got = after.at(spot.x + dx, spot.y + dy);
    assert.ok(Distance(got, s.colour) <= 2, `pixel ${dx}, ${dy} from the tap is ${got}, the shade ${s.colour}`);
  }
  s.fill = spot;
});

Step('a touch drag paints a brush stroke along the finger and nowhere else', async () => {
  await app.TapObject('Canvas/SubMenus/Tools/Brush');
  await app.TapObject(kBrushes + 'BrushFamily4');
  const shade = await app.TapObject(kShades + 'Shade0');
  const swatch = await app.Pixels(shade.rect);
  const colour = swatch.at(swatch.width / 2, swatch.height / 2);
  const before = await app.Pixels(s.panel);
  // Across the row with the most paper left, so the stroke shows on every part of it that was paper.
  const x0 = Math.round(s.panel.width * 0.2), x1 = Math.round(s.panel.width * 0.8);
  const paperIn = (y) => {
    let n = 0;
    for (let x = x0; x <= x1; x += 5) n += Distance(before.at(x, y), s.paper) === 0;
    return n;
  };
  let y = 0;
  for (let at = Math.round(s.panel.height * 0.15); at < s.panel.height * 0.85; at += 10) if (paperIn(at) > paperIn(y)) y = at;
  await app.Drag({x: s.panel.x + x0, y: s.panel.y + y}, {x: s.panel.x + x1, y: s.panel.y + y});
  const after = await Until('the stroke on screen', async () => {
    const p = await app.Pixels(s.panel);
    let changed = 0;
    for (let x = x0; x <= x1; x += 5) changed += Distance(p.at(x, y), before.at(x, y)) > 0;
    return changed > 10 ? p : null;
  }, 20000);
  let painted = 0, paper = 0;
  for (let x = x0 + 10; x <= x1 - 10; x += 5) {
    if (Distance(before.at(x, y), s.paper) !== 0) continue;
    ++paper;
    if (Distance(after.at(x, y), colour) <= 40) ++painted;
  }
  assert.ok(paper >= 20, 'the stroke crosses paper');
  assert.ok(painted >= paper * 0.9, `${painted} of ${paper} paper points along the stroke hold the shade ${colour}`);
  // Well away from the finger, nothing changed.
  const farY = y < s.panel.height / 2 ? y + s.panel.height * 0.2 : y - s.panel.height * 0.2;
  for (let x = x0; x <= x1; x += 15)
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

const kStore = 'PopUpDialogSavePicture/AnimationHolder/Body/ButtonsHolder/Store';
const kOk = 'PopUpMessage/AnimationHolder/Body/ButtonsHolder/ButtonOk';
const kYes = 'PopUpDialog/AnimationHolder/Body/ButtonsHolder/ButtonYes';
const Shown = (app, suffix) => async () => App.Find(await app.Dump(), suffix);

// The main screen with Continue; every third arrival asks for a rating first, which "Not now" closes.
async function MainScreen(timeout = 60000) {
  const {dump} = await app.Scene('MainScene', 'Continue', timeout);
  if (App.Find(dump, 'ButtonNoThanks'))
    await app.TapUntil('ButtonNoThanks', 'the rate prompt closed', async () => !(await Shown(app, 'ButtonNoThanks')()));
}

Step('save keeps the picture and the browser stores it', async () => {
  await app.TapUntil('Canvas/UI/AnimationHolder/Save', 'the save dialog', Shown(app, kStore));
  const Pictures = async () => (await app.List('/data/pictures')).filter((n) => n.endsWith('.png'));
  const saved = await app.TapUntil(kStore, 'a saved picture', async () => (await Pictures()).length > 0 && Pictures());
  assert.equal(saved.length, 1);
  s.picture = saved[0];
  await Until('the picture in IndexedDB', async () => (await app.Stored()).includes(`/data/pictures/${s.picture}`), 20000);
  // "Saved!" says where the picture went; OK closes it.
  await app.TapUntil(kOk, 'the message closed', async () => !(await Shown(app, kOk)()));
});

Step('home, then a reload: the main screen offers Continue and the gallery holds the picture', async () => {
  await app.TapUntil('Canvas/UI/AnimationHolder/Home', 'the question', Shown(app, kYes));
  await app.TapUntil(kYes, 'the main screen', async () => (await app.Dump()).objects[0].scene === 'MainScene');
  await MainScreen();
  await Until('the autosave in IndexedDB', async () => (await app.Stored()).includes('/data/autosave.bin'), 20000);
  await app.Reload();
  await MainScreen(120000);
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
    return Distance(p.at(s.fill.x, s.fill.y), s.paper) > 0 ? p : null;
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
  await MainScreen(120000);
  assert.ok(await app.page.evaluate(() => crossOriginIsolated), 'still isolated for threads');
  await app.context.setOffline(false);
});
