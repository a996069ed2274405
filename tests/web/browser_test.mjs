// The browser build in Debian's chromium (software WebGL), driven by
// playwright-core against build-web/ served from 127.0.0.1. Run through
// scripts/webtest.sh, which serves the folder and passes its address.
//   node browser_test.mjs URL [SCREENSHOT_DIR] [REPLAY_FILE FRAMES]
import { createRequire } from 'node:module';
import { mkdirSync } from 'node:fs';
// playwright-core from the folder npm put it in (scripts/webtest.sh keeps it
// in .deps so that it is fetched once), else from beside this file.
const modules = process.env.QH_WEB_NODE ? process.env.QH_WEB_NODE + '/' : import.meta.url;
const { chromium } = createRequire(modules)('playwright-core');

const base = process.argv[2];
const shots = process.argv[3] || '/tmp';
mkdirSync(shots, { recursive: true });

let failed = 0, passed = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) passed++; else failed++;
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox'],
});
const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });

// Everything the page says or fails to load, kept per page.
function watch(page) {
  const w = { errors: [], console: [] };
  page.on('console', (m) => {
    w.console.push(m.text());
    if (m.type() === 'error') w.errors.push('console: ' + m.text());
  });
  page.on('pageerror', (e) => w.errors.push('page: ' + e.message));
  page.on('requestfailed', (r) => w.errors.push('request failed: ' + r.url()));
  page.on('response', (r) => { if (r.status() >= 400) w.errors.push(`HTTP ${r.status()}: ${r.url()}`); });
  return w;
}

const state = (page) => page.evaluate(() => window.qhState && window.qhState());
async function waitState(page, pred, what, timeout = 90000) {
  const end = Date.now() + timeout;
  for (;;) {
    const s = await state(page);
    if (s && pred(s)) return s;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(s)}`);
    await page.waitForTimeout(50);
  }
}
// A key held for at least two of the game's frames, then released for two:
// the game reads keys once a frame, whatever the page's speed.
async function press(page, key) {
  const f = (await state(page)).frames;
  await page.keyboard.down(key);
  await waitState(page, (s) => s.frames >= f + 2, `${key} held`);
  const g = (await state(page)).frames;
  await page.keyboard.up(key);
  await waitState(page, (s) => s.frames >= g + 2, `${key} released`);
}

// Presses the key until the game's state shows it took effect, a few times
// at most: a key can land while a screen still waits between moves.
async function pressUntil(page, key, pred, what, tries = 5) {
  for (let i = 0; i < tries; i++) {
    if (pred(await state(page))) return true;
    await press(page, key);
  }
  const ok = pred(await state(page));
  if (!ok) console.log(`(${what}: ${tries} presses of ${key} did not do it: ${JSON.stringify(await state(page))})`);
  return ok;
}

// The share of the screenshot's pixels that are not near black, counted by
// the browser itself (a WebGL canvas cannot be read back once shown).
async function litShare(png) {
  const p = await context.newPage();
  const share = await p.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let lit = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 60) lit++;
    return lit / (d.length / 4);
  }, png.toString('base64'));
  await p.close();
  return share;
}

async function open(url) {
  const page = await context.newPage();
  const w = watch(page);
  const t0 = Date.now();
  await page.goto(url);
  const s = await waitState(page, (s) => s.frames >= 1, 'the first frame');
  // Keys go to the page in front, to its focused element: after another page
  // has been full screen and closed, neither is a given.
  await page.bringToFront();
  await page.focus('#canvas');
  return { page, w, firstFrameMs: Date.now() - t0, s };
}

try {
  // ---- load, title, a run, a step
  const { page, w, firstFrameMs } = await open(base + '/index.html?seed=5');
  console.log(`first frame ${firstFrameMs} ms after the page was asked for`);
  // The game names its window, which in a browser is the page's title.
  const title = await page.title();
  check(/quenthollow/i.test(title), `the page has the game's name (${title})`);
  // Space skips the two logos to the title.
  for (let i = 0; i < 4 && !(await state(page)).title; i++) await press(page, 'Space');
  // Browsers hold sound back until the player does something: a key did.
  const audio = await page.evaluate(() => window.miniaudio ?
    miniaudio.devices.filter(Boolean).map((d) => d.webaudio && d.webaudio.state).join(',') : 'none');
  check(audio === 'running', `sound runs after the first key (${audio})`);
  const t = await waitState(page, (s) => s.title, 'the title');
  // The title fades in over a hundred frames.
  await waitState(page, (s) => s.frames >= t.frames + 110, 'the title to fade in');
  const titlePng = await page.screenshot({ path: `${shots}/web-title.png` });
  const titleLit = await litShare(titlePng);
  check(titleLit > 0.02, `the title is drawn (${(titleLit * 100).toFixed(1)}% of the screen lit)`);

  await press(page, 'Space');
  check((await state(page)).countdown, 'Space on the title starts the countdown');
  const play = await waitState(page, (s) => !s.intro && !s.pause, 'the run to start');
  check(true, `the run started at frame ${play.frames}`);
  const x0 = play.x;
  const f0 = play.frames;
  await page.keyboard.down('d');
  await waitState(page, (s) => s.frames >= f0 + 20, 'twenty frames of D');
  await page.keyboard.up('d');
  const moved = await state(page);
  check(moved.x > x0 + 20, `D walks the hero right (x ${x0} -> ${moved.x})`);
  // The music is fetched beside the page after the first frame, not packed.
  check(moved.musicPlaying, 'the music, fetched after the first frame, plays in the run');
  const playPng = await page.screenshot({ path: `${shots}/web-play.png` });
  const playLit = await litShare(playPng);
  check(playLit > 0.1, `a room is drawn in play (${(playLit * 100).toFixed(1)}% of the screen lit)`);

  // Tab is the inventory's key: the game gets it, the page's focus stays.
  await press(page, 'Tab');
  check((await state(page)).pause, 'Tab opens the inventory (the run waits behind it)');
  await page.screenshot({ path: `${shots}/web-inventory.png` });
  await press(page, 'Tab');
  check(!(await state(page)).pause, 'Tab closes it again');

  // ---- a setting that survives a reload: scan lines, the second row
  const before = (await state(page)).scanlines;
  await press(page, 'Escape');
  check((await state(page)).options, 'Escape opens the options');
  // The menu takes a key only after its short wait between moves, which a
  // loaded machine's frame times can outlast: press until it has moved.
  for (let i = 0; i < 10 && (await state(page)).row !== 1; i++) await press(page, 's');
  for (let i = 0; i < 5 && (await state(page)).scanlines === before; i++) await press(page, 'Space');
  await page.screenshot({ path: `${shots}/web-options.png` });
  check((await state(page)).scanlines === !before, 'Space switches the scan lines');
  await press(page, 'Escape');
  check(!(await state(page)).options, 'Escape closes the options');
  // ---- a hidden page saves the run in play; shown again, it takes the save back
  const setVisibility = (v) => page.evaluate((v) => {
    Object.defineProperty(document, 'visibilityState', { value: v, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, v);
  await setVisibility('hidden');
  check((await state(page)).suspended, 'hiding the page saves the run in play');
  await setVisibility('visible');
  check(!(await state(page)).suspended, 'showing the page again takes the save back');
  await page.evaluate(() => { delete document.visibilityState; });

  // The store is asynchronous: give it a moment before the page goes.
  await page.waitForTimeout(1000);
  check(w.errors.length === 0, 'no error on the page' + (w.errors.length ? ': ' + w.errors.join(' | ') : ''));
  // The page is left with the run in play: the reload must offer it back.
  const left = await state(page);
  await page.reload();
  const again = await waitState(page, (s) => s.frames >= 2, 'the first frame after the reload');
  check(again.scanlines === !before, `the scan lines setting survived the reload (${again.scanlines})`);
  for (let i = 0; i < 4 && !(await state(page)).title; i++) await press(page, 'Space');
  const offered = await waitState(page, (s) => s.title, 'the title after the reload');
  check(offered.suspended, 'the run left in play when the page went is on file');
  await waitState(page, (s) => s.frames >= offered.frames + 110, 'the title to fade in after the reload');
  await page.screenshot({ path: `${shots}/web-reload.png` });
  if (offered.suspended) {
    await press(page, 'Space');
    const back = await waitState(page, (s) => !s.intro, 'the continued run');
    check(back.level === left.level && back.x === left.x && back.y === left.y && !back.suspended,
      `Space continues it where it was left (level ${back.level}, x ${left.x} -> ${back.x}, y ${left.y} -> ${back.y})`);
    await page.screenshot({ path: `${shots}/web-continued.png` });
  }
  // F11 asks for the browser's full screen. Last: in headless chromium the
  // page's animation frames stop once it is full screen, so nothing waits
  // for a frame after this.
  await page.keyboard.down('F11');
  await page.waitForTimeout(400);
  await page.keyboard.up('F11');
  await page.waitForTimeout(500);
  check(await page.evaluate(() => !!document.fullscreenElement), 'F11 enters the browser\'s full screen');
  check(w.errors.length === 0, 'no error after the reload' + (w.errors.length ? ': ' + w.errors.join(' | ') : ''));
  // Closed with the continued run in play.
  await page.close();

  // ---- the closed page's run is offered again; the exit dialog saves it and the page says so
  {
    const { page, w } = await open(base + '/index.html?seed=5');
    for (let i = 0; i < 4 && !(await state(page)).title; i++) await press(page, 'Space');
    const t = await waitState(page, (s) => s.title, 'the title after closing the page');
    check(t.suspended, 'the run in play when the page was closed is offered on the title');
    if (t.suspended) {
      await pressUntil(page, 'Space', (s) => !s.title, 'continue from the title');
      await waitState(page, (s) => !s.intro && !s.pause, 'the continued run to go on');
      await pressUntil(page, 'Escape', (s) => s.options, 'open the options');
      // Up from the first row wraps to "exit"; Space opens its dialog; Y leaves.
      await pressUntil(page, 'ArrowUp', (s) => s.row !== 0, 'go to "exit"', 10);
      await pressUntil(page, 'Space', (s) => s.exitDialog, 'open the exit dialog');
      await page.keyboard.down('y');
      await page.waitForFunction(() => window.qhExitCode !== undefined, null, { timeout: 30000 });
      await page.keyboard.up('y');
      const ended = await page.evaluate(() => document.getElementById('ended').textContent);
      check(/run is saved/.test(ended), `the exit dialog saves the run and the page says so (${ended})`);
      await page.screenshot({ path: `${shots}/web-exit.png` });
    }
    check(w.errors.length === 0, 'no error on the closed game\'s page' + (w.errors.length ? ': ' + w.errors.join(' | ') : ''));
    await page.close();
  }

  // ---- a desktop recording played back here, its digests compared
  const replay = process.argv[4];
  if (replay) {
    const r = await open(`${base}/index.html?fast&frames=${process.argv[5]}&replay=${encodeURIComponent(replay)}`);
    await r.page.waitForFunction(() => window.qhExitCode !== undefined, null, { timeout: 600000 });
    const code = await r.page.evaluate(() => window.qhExitCode);
    const diverged = r.w.console.filter((t) => t.includes('diverges'));
    check(code === 0 && diverged.length === 0,
      `the desktop recording plays back with the same digests (exit ${code}${diverged.length ? ': ' + diverged[0] : ''})`);
    // The game has ended: the page says so and offers to play again.
    const ended = await r.page.evaluate(() => {
      const e = document.getElementById('ended');
      return e && e.offsetHeight > 0 ? e.textContent : '';
    });
    check(/has closed.*Play again/.test(ended), `the page says the game has closed and offers another (${ended})`);
    await r.page.screenshot({ path: `${shots}/web-ended.png` });
    await r.page.close();
  }
} catch (e) {
  check(false, e.message);
}
await browser.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
