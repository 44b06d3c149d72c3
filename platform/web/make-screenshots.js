// The pictures of the game that a browser's install dialog shows: the built
// site played in headless Chromium until the eggplant bears fruit, and
// photographed on each screen the manifest names, at the size it declares
// (a phone's for "narrow", a computer's for "wide"; two device pixels to
// the page's pixel). The files are committed; platform/web/make-site copies
// them into the site.
//
//   node platform/web/make-screenshots.js SITE_FOLDER OUTPUT_FOLDER
'use strict';

const fs = require('fs');
const path = require('path');
const { launch } = require('../../tests/web/browser');
const { serve } = require('../../tests/web/serve');
const { StartingStats, carefully, nameThePlant, playDay } = require('../../tests/web/player');

// The fruit hangs from day 22; the plant is named as a player would.
const DaysPlayed = 21;
const PlantName = 'なすび';
const DeviceScale = 2;

// What each form factor's screen is besides its size.
const Screens = {
  narrow: { isMobile: true, hasTouch: true },
  wide: { isMobile: false, hasTouch: false },
};

async function photograph(browser, url, shot, output) {
  const [width, height] = shot.sizes.split('x').map(Number);
  if (width % DeviceScale || height % DeviceScale || !Screens[shot.form_factor])
    throw new Error(`the manifest's screenshot ${shot.src} cannot be taken (${shot.sizes}, ${shot.form_factor})`);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({
      width: width / DeviceScale,
      height: height / DeviceScale,
      deviceScaleFactor: DeviceScale,
      ...Screens[shot.form_factor],
    });
    await page.goto(url);
    let state = await nameThePlant(page, PlantName);
    let stats = StartingStats;
    for (let day = 0; day < DaysPlayed; ++day) ({ state, stats } = await playDay(page, state, stats, carefully));
    // Nothing of the keyboard's focus or the pointer's hover in the picture.
    await page.evaluate(() => document.activeElement?.blur());
    await page.mouse.move(0, 0);
    const file = path.join(output, path.basename(shot.src));
    await page.screenshot({ path: file, type: 'png' });
    console.log(`${file}: ${shot.sizes}, ${shot.form_factor}, day ${state.main.day}`);
  } finally {
    await context.close();
  }
}

async function main() {
  const [site, output] = process.argv.slice(2);
  if (!site || !output || !fs.existsSync(path.join(site, 'index.html'))) {
    console.error('usage: node platform/web/make-screenshots.js SITE_FOLDER OUTPUT_FOLDER');
    process.exit(2);
  }
  const manifest = JSON.parse(fs.readFileSync(path.join(__dirname, 'page/manifest.webmanifest'), 'utf-8'));
  fs.mkdirSync(output, { recursive: true });
  const { server, url } = await serve(site);
  const browser = await launch();
  try {
    for (const shot of manifest.screenshots) await photograph(browser, url, shot, output);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
