// The browser build's frame time on one level in headless Chromium (as a phone): the median
// interval between animation frames, the median of the game's own work per frame (pump, steps,
// drawing) and the draw calls per frame, each over FRAMES frames after a warm-up.
//   make web && NODE_PATH=node_modules node bench/web_frame_time.mjs [--page build/web]
//       [--level 2] [--frames 600] [--native build/bin/curbside]
// With --native, the desktop game draws the same level at the same pixel size under
// xvfb-run (Mesa in software), frames as fast as they go: its mean frame time is the time of
// FRAMES frames less that of one (start-up and loading).
// Headless Chromium draws WebGL2 on SwiftShader (the CPU): the figures compare builds on one
// machine, they say nothing of a phone's GPU.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launchPhone, servePage, waitFor } from '../tests/web/harness.mjs';

function option(name, fallback) {
  const at = process.argv.indexOf(`--${name}`);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

const page = path.resolve(option('page', 'build/web'));
const level = Number(option('level', '2'));
const frames = Number(option('frames', '600'));
const warmUp = 120;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

const server = await servePage(page);
const profile = mkdtempSync(path.join(tmpdir(), 'curbside-bench-'));
const context = await launchPhone(profile);
try {
  const tab = context.pages()[0] ?? (await context.newPage());
  await tab.goto(`${server.url}?level=${level}`);
  // --level starts that level without saving it: the label says which one is on screen.
  const label = `Level ${level + 1}`;
  await waitFor(tab, (s) => s.texts.includes(label) && s.drawCalls > 0, `${label} drawn`, 60000);
  await tab.touchscreen.tap(195, 600);  // past the start screen
  await waitFor(tab, (s) => !s.texts.includes('Tap to start'), 'the game under way', 30000);
  // Two passes: animation-frame intervals untouched by the test hook, then the hook's figures
  // (it builds a JSON page description, which would add to the intervals).
  const result = await tab.evaluate(
    ({ frames, warmUp }) =>
      new Promise((resolve) => {
        const intervals = [];
        const work = [];
        const drawCalls = [];
        let last = null;
        let seen = 0;
        const tick = (now) => {
          ++seen;
          if (seen > warmUp && seen <= warmUp + frames) {
            if (last !== null) intervals.push(now - last);
          } else if (seen > warmUp + frames) {
            const s = Module.curbsideState();
            work.push(s.workMs);
            drawCalls.push(s.drawCalls);
            if (work.length === frames) return resolve({ intervals, work, drawCalls });
          }
          last = now;
          requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
      }),
    { frames, warmUp },
  );
  const size = await tab.evaluate(() => [innerWidth * devicePixelRatio, innerHeight * devicePixelRatio]);
  console.log(`web level ${level} at ${size[0]}x${size[1]} in headless Chromium, ${frames} frames`);
  console.log(`  frame interval median ${median(result.intervals).toFixed(2)} ms`);
  console.log(`  game work per frame median ${median(result.work).toFixed(2)} ms`);
  console.log(`  draw calls per frame median ${median(result.drawCalls)}, ` +
              `max ${Math.max(...result.drawCalls)}`);
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

const native = option('native', null);
if (native) {
  const [width, height] = [1170, 2532];  // the phone's drawing buffer above
  const run = (count) => {
    const data = mkdtempSync(path.join(tmpdir(), 'curbside-bench-native-'));
    const start = process.hrtime.bigint();
    execFileSync('xvfb-run', ['-a', '-s', `-screen 0 ${width + 30}x${height + 60}x24`, native,
                              '--level', String(level), '--size', `${width}x${height}`,
                              '--frames', String(count), '--data-dir', data,
                              '--screenshot', path.join(data, 'shot.png')], { stdio: 'ignore' });
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    rmSync(data, { recursive: true, force: true });
    return seconds;
  };
  const one = run(1);
  const all = run(frames);
  console.log(`native window level ${level} at ${width}x${height} under xvfb-run, ${frames} frames`);
  console.log(`  mean frame time ${((all - one) * 1000 / (frames - 1)).toFixed(2)} ms`);
}
