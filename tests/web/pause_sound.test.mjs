// The page's pause menu, settings, sound and vibration in headless Chromium as a phone. What
// was fed to Web Audio is read from Module.curbsideAudioState() (src/platform/web/WebAudio.h);
// navigator.vibrate is wrapped before the page loads, so each call is recorded. The page is
// read through the DevTools protocol with userGesture off: Playwright's evaluate counts as a
// user gesture, which would unlock sound without the tap this test is about.
//   node tests/web/pause_sound.test.mjs --page <folder with index.html> --shots <folder>
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { servePage, launchPhone } from './harness.mjs';

const option = (name) => process.argv[process.argv.indexOf(name) + 1];
const pageFolder = option('--page');
const shots = option('--shots');
mkdirSync(shots, { recursive: true });
const SAVE_KEY = 'curbside:/data/gameStore.json';
const RATE = 44100;
// AudioSchedule::kMaxLeadSeconds: the lead grows when frames come slowly, as here in
// software rendering (about 8 display frames a second).
const LEAD = 0.3;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const center = (b) => [b.x + b.width / 2, b.y + b.height / 2];

const server = await servePage(pageFolder);
const context = await launchPhone(mkdtempSync('/tmp/web-pause-'));
await context.addInitScript(() => {
  window.vibrations = [];
  navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
  // What this browser does with a context made without a gesture, as a page loads.
  const held = new AudioContext();
  setTimeout(() => { window.heldContext = held.state; held.close(); }, 200);
});
const page = context.pages()[0] || (await context.newPage());
const errors = [];
page.on('pageerror', (e) => errors.push(String(e)));
const devtools = await context.newCDPSession(page);

// An expression's value in the page, evaluated as no user gesture.
async function peek(expression) {
  const { result, exceptionDetails } = await devtools.send('Runtime.evaluate',
    { expression, returnByValue: true, userGesture: false });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
  return result.value;
}
const state = () => peek('window.Module && Module.curbsideState ? Module.curbsideState() : null');
const audio = () => peek('Module.curbsideAudioState()');
const saved = async () => JSON.parse(await peek(`localStorage.getItem(${JSON.stringify(SAVE_KEY)})`));
async function waitFor(predicate, what, timeoutMs = 30000) {
  const start = Date.now();
  let last = null;
  while (Date.now() - start < timeoutMs) {
    last = await state().catch(() => null);
    if (last && predicate(last)) return last;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last)?.slice(0, 2000)}`);
}
const button = (s, label) => s.buttons.find((b) => b.label === label);
// The pause and settings buttons are drawn, not labelled: found by their names.
async function tapCorner(name) {
  const s = await waitFor((t) => t.buttons.some((b) => b.name === name), `the ${name} button`);
  await page.touchscreen.tap(...center(s.buttons.find((b) => b.name === name)));
}
const PAUSE = 'Pause';
const SETTINGS = 'Gear';
async function tap(label) {
  const s = await waitFor((t) => button(t, label), `a "${label}" button`);
  await page.touchscreen.tap(...center(button(s, label)));
}
// The buffers fed since `fedAt`: how many frames, and the loudest sample.
async function fedSince(fedAt) {
  const a = await audio();
  const chunks = a.chunks.filter((c) => c[0] >= fedAt);
  return { frames: chunks.reduce((n, c) => n + c[1], 0), peak: Math.max(0, ...chunks.map((c) => c[2])) };
}
// Waits for a customer to pay; then what was fed from before it: in all, and split at 0.6 s
// before the payment was seen (on the context's clock), so the sound is known to be the coin's.
async function soundOfACoin() {
  const before = await state();
  const { fedFrames } = await audio();
  await waitFor((t) => t.coins > before.coins, 'a coin paid', 60000);
  const seen = (await audio()).time;
  await sleep(400);  // the cue is rendered and fed within the lead
  const chunks = (await audio()).chunks.filter((c) => c[0] >= fedFrames);
  const peak = (list) => Math.max(0, ...list.map((c) => c[2]));
  return {
    frames: chunks.reduce((n, c) => n + c[1], 0),
    peak: peak(chunks),
    peakBefore: peak(chunks.filter((c) => c[3] + c[1] / RATE < seen - 0.6)),
    peakAfter: peak(chunks.filter((c) => c[3] + c[1] / RATE >= seen - 0.6)),
  };
}
async function startGame() {
  await waitFor((t) => t.frame > 20 && t.director !== null, 'the game to run');
  await page.touchscreen.tap(195, 600);
  return waitFor((t) => !t.buttons.some((b) => b.label.includes('Tap to start')), 'the start screen to go');
}
const step = async (name, body) => {
  process.stdout.write(`- ${name} ... `);
  const note = await body();
  console.log(note ? `ok (${note})` : 'ok');
};

try {
  // A quiet save: no music, so what is heard is the effects alone.
  await page.goto(server.url);
  await page.evaluate((key) => localStorage.setItem(key, JSON.stringify({ level: 0, coins: 0, musicOn: false })), SAVE_KEY);
  await page.reload();

  await step('no sound before the first tap (and this browser holds sound back without one)', async () => {
    await waitFor((t) => t.frame > 20 && t.director !== null, 'the game to run');
    const a = await audio();
    assert.equal(a.context, 'none');
    assert.equal(a.fedFrames, 0);
    assert.equal(await peek('navigator.userActivation.hasBeenActive'), false);
    assert.equal(await peek('window.heldContext'), 'suspended',
      'this browser holds back a context made without a gesture, so the next step means something');
  });

  await step('the tap that starts the game starts the sound, a small lead ahead and no more', async () => {
    await startGame();
    let a = await audio();
    for (let i = 0; i < 20 && a.context !== 'running'; ++i) { await sleep(50); a = await audio(); }
    assert.equal(a.context, 'running');
    assert.equal(a.sampleRate, RATE);
    await sleep(1000);
    a = await audio();
    assert.ok(a.time > 0.5, `the device plays: context time ${a.time}`);
    const ahead = a.queuedUntil - a.time;
    assert.ok(ahead > 0 && ahead <= LEAD + 0.02, `queued ahead: ${ahead}s`);
    // Buffers one after another, none over another: what was fed fits the time it covers.
    const startAt = a.chunks[0][3];
    const fedSeconds = a.fedFrames / RATE;
    const note = `lead ${ahead.toFixed(3)} s, ${a.starts} starts`;
    assert.ok(startAt > 0 && fedSeconds <= a.queuedUntil - startAt + 0.001,
      `fed ${fedSeconds}s into ${a.queuedUntil - startAt}s of the timeline`);
    for (let i = 1; i < a.chunks.length; ++i) {
      const [, frames, , start] = a.chunks[i - 1];
      assert.ok(a.chunks[i][3] >= start + frames / RATE - 1e-6, `buffer ${i} overlaps the one before`);
    }
    return note;
  });

  await step('a coin paid is heard', async () => {
    await sleep(500);  // the start tap's own cue has faded
    const fed = await soundOfACoin();
    assert.ok(fed.frames > RATE * 0.2, `sound was fed: ${fed.frames} frames`);
    assert.equal(fed.peakBefore, 0, 'silence while nothing happens (no music in this save)');
    assert.ok(fed.peakAfter > 0.02, `the coin is audible: peak ${fed.peakAfter}`);
    return `peak ${fed.peakAfter.toFixed(3)} at the coin, silence before it, ${(fed.frames / RATE).toFixed(1)} s fed in all`;
  });

  await step('a tap on the play area vibrates briefly', async () => {
    const before = (await peek('window.vibrations.length'));
    for (let i = 0; i < 3; ++i) { await page.touchscreen.tap(195, 420); await sleep(120); }
    await sleep(200);
    const v = await peek('window.vibrations');
    assert.ok(v.length > before, 'navigator.vibrate was called');
    assert.ok(v.slice(before).every((p) => p > 0 && p <= 30), `short: ${v.slice(before)}`);
    return `${v.length - before} calls of ${v[v.length - 1]} ms`;
  });

  await step('the pause button opens the menu (no Quit), stops the clock and the sound; Resume restarts them', async () => {
    await tapCorner(PAUSE);
    const open = await waitFor((t) => button(t, 'Resume') && t.director.paused, 'the menu');
    assert.ok(button(open, 'Settings'));
    assert.ok(!button(open, 'Quit'), 'no Quit in a browser: ' + open.buttons.map((b) => b.label));
    await sleep(600);
    const later = await state();
    assert.equal(later.gameClock, open.gameClock, 'the game clock stopped');
    const a = await audio();
    assert.equal(a.context, 'suspended', 'silence while the menu is up');
    assert.ok(a.suspendedAt >= a.queuedUntil, `the tail played out before suspending: ${a.suspendedAt} vs ${a.queuedUntil}`);
    writeFileSync(join(shots, 'pause-menu.png'), await page.screenshot());
    await tap('Resume');
    const resumed = await waitFor((t) => !button(t, 'Resume') && !t.director.paused, 'the game again');
    await sleep(500);
    const after = await state();
    assert.ok(after.gameClock > resumed.gameClock, 'the clock goes on');
    assert.equal((await audio()).context, 'running');
  });

  await step('settings toggles are saved at once', async () => {
    await tapCorner(SETTINGS);
    await tap('Sound effects: On');
    await waitFor((t) => button(t, 'Sound effects: Off'), 'the toggle to show Off');
    await tap('Vibration: On');
    await waitFor((t) => button(t, 'Vibration: Off'), 'the toggle to show Off');
    const record = await saved();
    assert.equal(record.soundEffectsOn, false);
    assert.equal(record.vibrationOn, false);
    // A slider's step: its label and gameExtras.json follow at once.
    const panel = await waitFor((t) => t.buttons.some((b) => b.name === 'EffectsVolumeDown'), 'the effects slider');
    await page.touchscreen.tap(...center(panel.buttons.find((b) => b.name === 'EffectsVolumeDown')));
    await waitFor((t) => t.texts.includes('Effects 90%'), 'the slider to show 90%');
    const extras = JSON.parse(await peek(`localStorage.getItem('curbside:/data/gameExtras.json')`));
    assert.equal(extras.settings.effectsVolume, 0.9);
    await tap('Back');
    await tap('Resume');
    await waitFor((t) => !button(t, 'Resume') && !t.director.paused, 'the game again');
  });

  await step('with sound effects off taps and a coin paid are silent, and taps do not vibrate', async () => {
    const before = await peek('window.vibrations.length');
    const { fedFrames } = await audio();
    // The taps also hurry the kitchen to the next coin.
    for (let i = 0; i < 3; ++i) { await page.touchscreen.tap(195, 420); await sleep(120); }
    await soundOfACoin();
    const fed = await fedSince(fedFrames);
    assert.ok(fed.frames > RATE * 0.2, `the stream goes on: ${fed.frames} frames fed`);
    assert.equal(fed.peak, 0, 'silence');
    assert.equal(await peek('window.vibrations.length'), before);
    return `peak 0 over ${(fed.frames / RATE).toFixed(2)} s fed`;
  });

  await step('a hidden page opens the menu and suspends the sound; shown again, it waits for Resume', async () => {
    const setHidden = (h) => peek(`
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => ${h} });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => '${h ? 'hidden' : 'visible'}' });
      document.dispatchEvent(new Event('visibilitychange'));`);
    await setHidden(true);
    const hiddenAt = await waitFor((t) => t.hidden && t.director.paused, 'the pause');
    assert.equal((await audio()).context, 'suspended');
    await sleep(500);
    await setHidden(false);
    const shown = await waitFor((t) => !t.hidden && button(t, 'Resume'), 'the menu on return');
    await sleep(500);
    const a = await audio();
    assert.equal(a.context, 'suspended', 'still silent under the menu');
    assert.equal((await state()).gameClock, hiddenAt.gameClock, 'the clock waits for Resume');
    assert.ok(shown.director.paused);
    const { fedFrames } = a;
    await tap('Resume');
    await waitFor((t) => !t.director.paused, 'the game again');
    await sleep(400);
    const back = await audio();
    assert.equal(back.context, 'running');
    const fed = await fedSince(fedFrames);
    // A fresh start after the menu: about the time since Resume plus the lead, no backlog.
    assert.ok(fed.frames / RATE < 0.4 + LEAD + 0.1, `fed ${fed.frames / RATE}s since Resume`);
  });

  await step('a page that loses the focus opens the menu too', async () => {
    await peek("window.dispatchEvent(new Event('blur'))");
    const s = await waitFor((t) => button(t, 'Resume') && t.director.paused, 'the menu');
    assert.ok(button(s, 'Settings'));
    await tap('Resume');
    await waitFor((t) => !t.director.paused, 'the game again');
  });

  await step("the system's reduced motion reaches the game", async () => {
    assert.equal((await state()).reducedMotion, false);
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await waitFor((t) => t.reducedMotion === true, 'reduced motion on');
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    await waitFor((t) => t.reducedMotion === false, 'reduced motion off');
  });

  await step('the toggles hold over a reload', async () => {
    await page.reload();
    await startGame();
    await tapCorner(SETTINGS);
    const s = await waitFor((t) => button(t, 'Back'), 'the settings panel');
    assert.ok(button(s, 'Sound effects: Off') && button(s, 'Vibration: Off') && button(s, 'Music: Off'),
      s.buttons.map((b) => b.label).join(', '));
    const record = await saved();
    assert.deepEqual([record.musicOn, record.soundEffectsOn, record.vibrationOn], [false, false, false]);
  });

  assert.deepEqual(errors, []);
  console.log('pause and sound test passed; screenshot in ' + join(shots, 'pause-menu.png'));
} finally {
  await context.close().catch(() => {});
  server.close();
}
