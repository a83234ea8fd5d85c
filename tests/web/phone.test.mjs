// The page in headless Chromium as a phone (390 x 844 CSS pixels at 3x, touch): the start
// screen, a tap to start, taps that speed the kitchen up, an upgrade bought with a touch from a
// prepared save, progress kept over a reload and a browser restart, a broken save kept aside,
// the game clock stopped and the pause menu opened while the page is hidden, and a screenshot
// with the UI in place.
//   node tests/web/phone.test.mjs --page <folder with index.html> --shots <folder>
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { servePage, launchPhone, state, waitFor } from './harness.mjs';

const option = (name) => process.argv[process.argv.indexOf(name) + 1];
const pageFolder = option('--page');
const shots = option('--shots');
mkdirSync(shots, { recursive: true });
const SAVE_KEY = 'curbside:/data/gameStore.json';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const center = (b) => [b.x + b.width / 2, b.y + b.height / 2];

const server = await servePage(pageFolder);
const profile = mkdtempSync('/tmp/web-phone-');
let context = await launchPhone(profile);
const errors = [];
async function open(context) {
  const page = context.pages()[0] || (await context.newPage());
  page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  return page;
}
async function load(page) {
  await page.goto(server.url);
  return waitFor(page, (s) => s.frame > 20 && s.director !== null, 'the game to run');
}
const step = async (name, body) => {
  process.stdout.write(`- ${name} ... `);
  await body();
  console.log('ok');
};

try {
  let page = await open(context);
  let s = await load(page);

  await step('the start screen fills the phone at its real pixel size', async () => {
    assert.deepEqual([s.canvas.pixelWidth, s.canvas.pixelHeight, s.canvas.dpiScale], [1170, 2532, 3]);
    const start = s.buttons.find((b) => b.label.includes('Tap to start'));
    assert.ok(start, 'a start button: ' + JSON.stringify(s.buttons.map((b) => b.label)));
    assert.ok(start.width >= 389 && start.height >= 843, 'it covers the screen');
  });

  await step('a tap starts the game', async () => {
    await page.touchscreen.tap(195, 600);
    s = await waitFor(page, (t) => !t.buttons.some((b) => b.label.includes('Tap to start')), 'the start screen to go');
    assert.ok(s.texts.includes('Level 1'));
  });

  await step('taps on the play area speed the kitchen up', async () => {
    const before = s.director.targetSpeed;
    for (let i = 0; i < 5; ++i) {
      await page.touchscreen.tap(195, 420);
      await sleep(60);
    }
    s = await waitFor(page, (t) => t.director.targetSpeed > before && t.director.speed > before, 'a faster kitchen');
  });

  await step('an upgrade bought with a touch once affordable', async () => {
    // A prepared save, written where the page keeps it, then loaded by a reload.
    await page.evaluate((key) => localStorage.setItem(key, JSON.stringify({ level: 0, coins: 5000 })), SAVE_KEY);
    await page.reload();
    s = await waitFor(page, (t) => t.coins === 5000 && t.director !== null, 'the prepared coins');
    await page.touchscreen.tap(195, 600);  // past the start screen
    s = await waitFor(page, (t) => t.buttons.some((b) => b.label.startsWith('Chef') && b.interactable), 'an affordable chef');
    const chef = s.buttons.find((b) => b.label.startsWith('Chef'));
    const level = s.upgrades.chef;
    await page.touchscreen.tap(...center(chef));
    s = await waitFor(page, (t) => t.upgrades.chef === level + 1, 'the chef upgrade');
    assert.ok(s.coins < 5000, `coins paid: ${s.coins}`);
    const saved = JSON.parse(await page.evaluate((key) => localStorage.getItem(key), SAVE_KEY));
    assert.equal(saved.chefLevel, level + 1, 'the purchase reached localStorage');
  });

  const kept = { coins: s.coins, upgrades: s.upgrades };
  await step('a reload keeps the coins and levels', async () => {
    await page.reload();
    const after = await waitFor(page, (t) => t.director !== null, 'the reloaded game');
    assert.ok(after.coins >= kept.coins - 0, `coins ${after.coins} kept (were ${kept.coins})`);
    assert.deepEqual(after.upgrades, kept.upgrades);
    kept.coins = after.coins;
  });

  await step('a closed and reopened browser keeps them too', async () => {
    await context.close();
    context = await launchPhone(profile);
    page = await open(context);
    const after = await load(page);
    assert.equal(after.coins, kept.coins);
    assert.deepEqual(after.upgrades, kept.upgrades);
  });

  await step('a broken save is kept aside and the game starts anew', async () => {
    await page.evaluate((key) => localStorage.setItem(key, '{"coins": 12,'), SAVE_KEY);
    errors.length = 0;
    await page.reload();
    const after = await waitFor(page, (t) => t.director !== null, 'the game after a broken save');
    assert.equal(after.coins, 0);
    const aside = await page.evaluate((key) => localStorage.getItem(key + '.bad'), SAVE_KEY);
    assert.equal(aside, '{"coins": 12,', 'the broken bytes kept as gameStore.json.bad');
    const lines = errors.filter((e) => e.includes('gameStore.json'));
    assert.equal(lines.length, 1, 'one error line: ' + JSON.stringify(errors));
  });

  await step('a hidden page stops the game clock and opens the menu; Resume goes on without a burst', async () => {
    await page.touchscreen.tap(195, 600);
    await sleep(300);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const hiddenAt = await waitFor(page, (t) => t.hidden && t.director.paused, 'the pause');
    await sleep(1500);
    const later = await state(page);
    assert.equal(later.gameClock, hiddenAt.gameClock, 'no game time while hidden');
    await setHidden(false);
    const menu = await waitFor(page, (t) => !t.hidden && t.buttons.some((b) => b.label === 'Resume'), 'the pause menu');
    assert.ok(menu.director.paused, 'the game waits for Resume');
    await page.touchscreen.tap(...center(menu.buttons.find((b) => b.label === 'Resume')));
    const shown = await waitFor(page, (t) => !t.director.paused, 'the resume');
    await sleep(500);
    const after = await state(page);
    assert.ok(after.gameClock > shown.gameClock, 'the clock goes on');
    assert.ok(after.gameClock - hiddenAt.gameClock < 1.2, `no catch-up burst: ${after.gameClock - hiddenAt.gameClock}s`);
  });

  await step('the screenshot shows the kitchen and the buttons where the game says', async () => {
    s = await state(page);
    const png = await page.screenshot();
    writeFileSync(join(shots, 'phone.png'), png);
    // Decoded by the page itself: colour spread overall, and each button unlike the sky.
    const stats = await page.evaluate(async ({ data, buttons }) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      const pixels = g.getImageData(0, 0, c.width, c.height).data;
      const counts = new Map();
      for (let i = 0; i < pixels.length; i += 4 * 97) {
        const key = (pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3);
        counts.set(key, (counts.get(key) || 0) + 1);
      }
      const samples = pixels.length / (4 * 97);
      const scale = image.width / window.innerWidth;
      const spread = buttons.map((b) => {
        const d = g.getImageData(Math.round(b.x * scale), Math.round(b.y * scale), Math.round(b.width * scale), Math.round(b.height * scale)).data;
        let min = 255, max = 0;
        for (let i = 0; i < d.length; i += 4) { const v = d[i] + d[i + 1] + d[i + 2]; min = Math.min(min, v); max = Math.max(max, v); }
        return max - min;
      });
      return { width: image.width, height: image.height, colours: counts.size, top: Math.max(...counts.values()) / samples, spread };
    }, { data: png.toString('base64'), buttons: s.buttons });
    assert.deepEqual([stats.width, stats.height], [1170, 2532]);
    assert.ok(stats.colours > 40, `not blank: ${stats.colours} colours`);
    assert.ok(stats.top < 0.5, `no colour covers half the screen: ${stats.top}`);
    // The six upgrades at the bottom, then the pause and settings buttons.
    const upgrades = s.buttons.filter((b) => / Lvl\. /.test(b.label));
    assert.equal(upgrades.length, 6, 'the six upgrade buttons: ' + s.buttons.map((b) => b.label));
    for (const b of upgrades) assert.ok(b.y > 844 / 2 && b.y + b.height <= 844, `${b.label} in the bottom half`);
    const corner = s.buttons.filter((b) => !upgrades.includes(b));
    assert.deepEqual(corner.map((b) => b.name), ['Pause', 'Gear']);
    for (const b of corner) assert.ok(b.x < 390 / 3 && b.y < 844 / 3, `${b.name} at the top left: ${b.x},${b.y}`);
    assert.ok(stats.spread.every((v) => v > 120), 'each button shows a picture and text: ' + stats.spread);
  });
  console.log('phone test passed; screenshot in ' + join(shots, 'phone.png'));
} finally {
  await context.close().catch(() => {});
  server.close();
}
