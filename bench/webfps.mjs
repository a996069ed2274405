// Frames per second of the browser build against the bare raylib floor, in
// one chromium run, both in software WebGL at the same size: the floor page
// first, then the game in play with the glow switched on. Prints both and
// their ratio, and the game's time from asking for the page to its first frame.
//   node bench/webfps.mjs URL_OF_BUILD_WEB [SECONDS]
import { createRequire } from 'node:module';
const require = createRequire(process.env.QH_WEB_NODE ? process.env.QH_WEB_NODE + '/' :
  new URL('../tests/web/', import.meta.url));
const { chromium } = require('playwright-core');

const base = process.argv[2];
const secs = Number(process.argv[3] || 15);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox'],
});
const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });

async function rate(page, read) {
  const f0 = await page.evaluate(read), t0 = Date.now();
  await page.waitForTimeout(secs * 1000);
  const f1 = await page.evaluate(read), t1 = Date.now();
  return (f1 - f0) / ((t1 - t0) / 1000);
}

const floor = await context.newPage();
await floor.goto(base + '/floor.html');
await floor.waitForFunction(() => window.floorFrames > 60, null, { timeout: 60000 });
const floorFps = await rate(floor, () => window.floorFrames);
await floor.close();

const game = await context.newPage();
const startup = [];
game.on('console', (m) => { if (m.text().startsWith('startup ')) startup.push(m.text()); });
const t0 = Date.now();
await game.goto(base + '/index.html?seed=5&fast');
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
// The glow: the fourth row of the options.
await press('Escape');
for (let i = 0; i < 3; i++) await press('s');
await press('Space');
await press('Escape');
await game.screenshot({ path: '/tmp/webfps-game.png' });
const gameFps = await rate(game, () => qhState().frames);
console.log(`first_frame_ms ${firstFrame} floor_fps ${floorFps.toFixed(1)} game_fps ${gameFps.toFixed(1)} ` +
  `ratio ${(gameFps / floorFps).toFixed(2)}`);
await browser.close();
