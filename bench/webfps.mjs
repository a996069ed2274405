// Frames per second of the browser build against the bare raylib floor, in
// one chromium run, both in software WebGL at the same size: the game in play
// with the glow switched on, and the floor page. Both stay open, one paused
// while the other is timed, taking turns for ROUNDS rounds, so that other
// work on the machine weighs on both alike. Prints both rates and their
// ratio, and the game's time from asking for the page to its first frame
// with the page's own account of where that time went.
//   [MSAA=1] node bench/webfps.mjs URL_OF_BUILD_WEB [SECONDS_PER_TURN] [ROUNDS]
// MSAA=1: both pages multisampled, as browsers make a context by default.
import { createRequire } from 'node:module';
const require = createRequire(process.env.QH_WEB_NODE ? process.env.QH_WEB_NODE + '/' :
  new URL('../tests/web/', import.meta.url));
const { chromium } = require('playwright-core');

const base = process.argv[2];
const secs = Number(process.argv[3] || 5);
const rounds = Number(process.argv[4] || 3);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox'],
});
const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });

// Frames and seconds of one turn: the page's loop resumed, a moment to
// settle, counted, paused again.
async function turn(page, read) {
  // A page behind another gets an animation frame a second.
  await page.bringToFront();
  await page.evaluate(() => Module.resumeMainLoop());
  await page.waitForTimeout(500);
  const f0 = await page.evaluate(read), t0 = Date.now();
  await page.waitForTimeout(secs * 1000);
  const f1 = await page.evaluate(read), t1 = Date.now();
  await page.evaluate(() => Module.pauseMainLoop());
  return [f1 - f0, (t1 - t0) / 1000];
}

const game = await context.newPage();
const startup = [];
game.on('console', (m) => { if (m.text().startsWith('startup ')) startup.push(m.text()); });
const t0 = Date.now();
await game.goto(base + '/index.html?seed=5&fast' + (process.env.MSAA ? '&msaa' : ''));
await game.waitForFunction(() => window.qhState && qhState() && qhState().frames >= 1, null, { timeout: 60000 });
const firstFrame = Date.now() - t0;
console.log(startup.join('\n'));
const st = () => game.evaluate(() => qhState());
async function press(key) {
  const f = (await st()).frames;
  await game.keyboard.down(key);
  await game.waitForFunction((f) => qhState().frames >= f + 2, f);
  await game.keyboard.up(key);
  const g = (await st()).frames;
  await game.waitForFunction((g) => qhState().frames >= g + 2, g);
}
while ((await st()).intro) {
  await press('Space');
  await game.waitForTimeout(100);
}
// The options open once the run has begun (as the browser test finds them).
await game.waitForFunction(() => !qhState().intro && !qhState().pause, null, { timeout: 60000 });
const begun = (await st()).frames;
await game.waitForFunction((f) => qhState().frames >= f + 30, begun);
// The glow: the fourth row of the options.
await press('Escape');
// The menu takes a step at most every few frames.
for (let i = 0; i < 20 && (await st()).row !== 3; i++) {
  await press('s');
  const f = (await st()).frames;
  await game.waitForFunction((f) => qhState().frames >= f + 12, f);
}
if (!(await st()).glow) await press('Space');
await press('Escape');
if (!(await st()).glow) throw new Error('the glow did not come on');
await game.screenshot({ path: '/tmp/webfps-game.png' });
await game.evaluate(() => Module.pauseMainLoop());

const floor = await context.newPage();
await floor.goto(base + '/floor.html' + (process.env.MSAA ? '?msaa' : ''));
await floor.waitForFunction(() => window.floorFrames > 60, null, { timeout: 60000 });
await floor.evaluate(() => Module.pauseMainLoop());

let gf = 0, gs = 0, ff = 0, fs = 0;
for (let i = 0; i < rounds; i++) {
  const [a, b] = await turn(floor, () => window.floorFrames);
  const [c, d] = await turn(game, () => qhState().frames);
  ff += a, fs += b, gf += c, gs += d;
  console.log(`round ${i + 1}: floor ${(a / b).toFixed(1)} game ${(c / d).toFixed(1)} fps`);
}
const floorFps = ff / fs, gameFps = gf / gs;
console.log(`first_frame_ms ${firstFrame} floor_fps ${floorFps.toFixed(1)} game_fps ${gameFps.toFixed(1)} ` +
  `ratio ${(gameFps / floorFps).toFixed(2)}`);
await browser.close();
