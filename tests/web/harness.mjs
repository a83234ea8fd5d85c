// What the browser test and the frame-time bench share: a loopback server for the page and
// Debian's Chromium driven by playwright-core, as a phone.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import net from 'node:net';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);

export function loadPlaywright() {
  try {
    return require('playwright-core');
  } catch (error) {
    throw new Error('playwright-core is missing: run npm ci in the repository (make test does)');
  }
}

// The Chromium binary itself: Debian's /usr/bin/chromium is a shell wrapper.
export function findChromium() {
  const candidates = [process.env.CHROMIUM, '/usr/lib/chromium/chromium'];
  try {
    candidates.push(execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim());
  } catch {}
  const found = candidates.find((path) => path && existsSync(path));
  if (!found) throw new Error('no chromium on this machine: apt-get install chromium');
  return found;
}

async function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// python3 -m http.server on 127.0.0.1 for `folder`; resolves once it answers.
export async function servePage(folder) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1'], {
    cwd: folder,
    stdio: 'ignore',
  });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      const response = await fetch(url);
      if (response.ok) return { url, close: () => server.kill() };
    } catch {}
    await new Promise((r) => setTimeout(r, 100));
  }
  server.kill();
  throw new Error(`the page server on ${url} did not answer`);
}

export const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

// A persistent profile in `profile`, so localStorage outlives a closed browser.
export async function launchPhone(profile) {
  const { chromium } = loadPlaywright();
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args,
    ...phone,
  });
}

// The page's test hook (src/app/web/PageState.h).
export async function state(page) {
  return page.evaluate(() => (window.Module && Module.curbsideState ? Module.curbsideState() : null));
}

export async function waitFor(page, predicate, what, timeoutMs = 30000) {
  const start = Date.now();
  let last = null;
  while (Date.now() - start < timeoutMs) {
    last = await state(page).catch(() => null);
    if (last && predicate(last)) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last)?.slice(0, 2000)}`);
}
