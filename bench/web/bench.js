// The browser figures of scripts/bench, in headless Chromium, the site
// served on 127.0.0.1: the bytes a first game costs, the start-up against
// a plain page showing the same naming box, and a click's time to the
// repainted window.
//
//   node bench/web/bench.js SITE_FOLDER
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { launch } = require('../../tests/web/browser');
const { serve } = require('../../tests/web/serve');
const { Days, StartingStats, carefully, nameThePlant, playDay } = require('../../tests/web/player');

const Loads = 21;
const Targets = { weightKB: 200, startupRatio: 1.3, returningRatio: 1.1, frameMs: 1000 / 60, handlingMs: 4 };

// What a web server set up as the README says compresses (brotli, at its
// best, as a site is packed ahead): text, the program and the two bitmaps.
// The faces and the icons are compressed already and go as they are.
const Compressed = new Set(['.html', '.js', '.css', '.json', '.webmanifest', '.wasm', '.txt', '.bmp']);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const verdict = (met) => (met ? 'met' : 'MISSED');

// The site with the floor page beside it, so both have the same faces.
function siteWithFloor(site) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'potterinko-bench-site-'));
  fs.cpSync(fs.realpathSync(site), folder, { recursive: true });
  for (const name of ['floor.html', 'floor.js']) fs.copyFileSync(path.join(__dirname, name), path.join(folder, name));
  return folder;
}

// ---- Weight: every answer of the server for a first game, from a fresh
// profile to the naming box, the name, one day, and the service worker
// ready (its install fetches too). Each file as the server would send it.

const brotli = (data) => zlib.brotliCompressSync(data, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } });
// What a server with gzip alone sends.
const gzip = (data) => zlib.gzipSync(data, { level: 9 });

function sentSize(file, sizes) {
  if (!sizes.has(file)) {
    const data = fs.readFileSync(file);
    const compressed = Compressed.has(path.extname(file));
    sizes.set(file, {
      raw: data.length,
      packed: compressed ? brotli(data).length : data.length,
      gzipped: compressed ? gzip(data).length : data.length,
    });
  }
  return sizes.get(file);
}

async function pageWeight(browser, folder) {
  const answers = [];
  const { server, url } = await serve(folder, { answered: (file, status) => answers.push({ file, status }) });
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(url);
    const state = await nameThePlant(page, 'なすび');
    await playDay(page, state, StartingStats, carefully);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  } finally {
    await context.close();
    server.close();
  }
  const sizes = new Map();
  const sent = answers.filter((answer) => answer.status === 200).map(({ file }) => ({ file, ...sentSize(file, sizes) }));
  const total = (files, key) => files.reduce((sum, file) => sum + file[key], 0);
  const bitmaps = sent.filter(({ file }) => file.endsWith('.bmp'));
  return {
    bytes: total(sent, 'packed'),
    gzipped: total(sent, 'gzipped'),
    raw: total(sent, 'raw'),
    bitmapsRaw: total(bitmaps, 'raw'),
    bitmapsPacked: total(bitmaps, 'packed'),
    answers: answers.length,
    full: sent.length,
  };
}

// ---- Start-up: from the navigation to the naming box drawn, the game
// against the floor page, each load in a fresh profile, interleaved.

// Notes when a modal box first stands open and a frame with it has been
// drawn: the frame's callback, then the task after it.
function watchForDrawnBox() {
  const observer = new MutationObserver(() => {
    if (!document.querySelector('dialog[open]')) return;
    observer.disconnect();
    requestAnimationFrame(() => {
      const after = new MessageChannel();
      after.port1.onmessage = () => {
        globalThis.benchBoxDrawn = performance.now();
      };
      after.port2.postMessage(0);
    });
  });
  observer.observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['open'] });
}

// The time from the navigation to the box drawn, in a page that watches.
async function timeLoad(page, address) {
  await page.goto(address);
  await page.waitForFunction(() => globalThis.benchBoxDrawn !== undefined, { polling: 5, timeout: 30000 });
  return page.evaluate(() => globalThis.benchBoxDrawn);
}

async function watchingPage(context) {
  const page = await context.newPage();
  await page.evaluateOnNewDocument(watchForDrawnBox);
  return page;
}

// A first visit: a profile of its own, nothing cached.
async function firstVisit(browser, address) {
  const context = await browser.createBrowserContext();
  try {
    return await timeLoad(await watchingPage(context), address);
  } finally {
    await context.close();
  }
}

async function startUp(browser, folder) {
  const { server, url } = await serve(folder);
  const pages = { game: url, floor: `${url}floor.html` };
  const first = { game: [], floor: [] };
  const again = { game: [], floor: [] };
  const contexts = [];
  try {
    // One of each first, unmeasured: Chromium's own first start.
    for (const address of Object.values(pages)) await firstVisit(browser, address);
    for (let i = 0; i < Loads; ++i)
      for (const [kind, address] of Object.entries(pages)) first[kind].push(await firstVisit(browser, address));
    // For context, a returning visit: the browser's caches, and the game's
    // service worker, ready after the first.
    const returning = {};
    for (const [kind, address] of Object.entries(pages)) {
      const context = await browser.createBrowserContext();
      contexts.push(context);
      returning[kind] = await watchingPage(context);
      await timeLoad(returning[kind], address);
      if (kind === 'game') await returning[kind].evaluate(() => navigator.serviceWorker.ready.then(() => true));
    }
    for (let i = 0; i < Loads; ++i)
      for (const [kind, address] of Object.entries(pages)) again[kind].push(await timeLoad(returning[kind], address));
  } finally {
    for (const context of contexts) await context.close();
    server.close();
  }
  return { first, again };
}

// ---- A click on the day's button to the repainted window: from the
// click event to the frame that shows the next day's label (the picture
// is drawn in the same turn of the page), measured in the page.

function armClickProbe() {
  const main = [...document.querySelectorAll('section.window')].find((form) => !form.hidden);
  const button = [...main.querySelectorAll('.client button')].find((b) => b.textContent === '次の日へ >>');
  const label = [...main.querySelectorAll('.label')].find((l) =>
    l.querySelector('.description').textContent.endsWith('日め'));
  const before = label.textContent;
  globalThis.benchFrame = new Promise((resolve) => {
    let clicked = 0;
    let delivered = 0;
    button.addEventListener(
      'click',
      (event) => {
        clicked = event.timeStamp;
        delivered = performance.now() - clicked;
      },
      { capture: true, once: true },
    );
    const observer = new MutationObserver(() => {
      if (label.textContent === before) return;
      observer.disconnect();
      // Changed without the click reaching the button: no figure.
      if (!clicked) return resolve(null);
      const changed = performance.now() - clicked;
      requestAnimationFrame(() => {
        const after = new MessageChannel();
        after.port1.onmessage = () => resolve({ frame: performance.now() - clicked, changed, delivered });
        after.port2.postMessage(0);
      });
    });
    observer.observe(label, { subtree: true, childList: true, characterData: true });
  });
}

async function clickToFrame(browser, folder) {
  const { server, url } = await serve(folder);
  const context = await browser.createBrowserContext();
  const times = [];
  try {
    const page = await context.newPage();
    await page.goto(url);
    let state = await nameThePlant(page, 'なすび');
    let stats = StartingStats;
    const nextDay = async (button) => {
      await page.evaluate(armClickProbe);
      const box = await button.boundingBox();
      await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
      const time = await page.evaluate(() => globalThis.benchFrame);
      if (!time) throw new Error('the day changed with no click on its button');
      times.push(time);
    };
    for (let day = 0; day < Days; ++day) ({ state, stats } = await playDay(page, state, stats, carefully, { nextDay }));
  } finally {
    await context.close();
    server.close();
  }
  return times;
}

async function main() {
  const site = process.argv[2];
  if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
    console.error('usage: node bench/web/bench.js SITE_FOLDER (the site, as scripts/web or the web target makes it)');
    process.exit(2);
  }
  const folder = siteWithFloor(site);
  const browser = await launch();
  try {
    const chromium = await browser.version();
    const weight = await pageWeight(browser, folder);
    const { first, again } = await startUp(browser, folder);
    const clicks = await clickToFrame(browser, folder);

    console.log(`In the browser: ${chromium}, headless, the site served on 127.0.0.1`);
    const kb = weight.bytes / 1000;
    console.log(
      `${'web page weight, KB'.padEnd(36)} ${kb.toFixed(1).padStart(10)} KB  <= ${Targets.weightKB} KB  ${verdict(kb <= Targets.weightKB)}` +
        `  (${weight.full} files sent of ${weight.answers} answers; text, wasm and bitmaps as brotli q11, the rest as is;` +
        ` ${(weight.gzipped / 1000).toFixed(1)} KB with gzip -9 instead, ${(weight.raw / 1000).toFixed(1)} KB uncompressed)`,
    );
    console.log(
      `${'  of which back.bmp and pat.bmp'.padEnd(36)} ${(weight.bitmapsPacked / 1000).toFixed(1).padStart(10)} KB` +
        `  (${(weight.bitmapsRaw / 1000).toFixed(1)} KB from a server that leaves image/bmp as it is)`,
    );
    const range = (values) => `${median(values).toFixed(1)} (${Math.min(...values).toFixed(1)}-${Math.max(...values).toFixed(1)}) ms`;
    const ratio = median(first.game) / median(first.floor);
    console.log(
      `${'web start-up, ratio to plain page'.padEnd(36)} ${ratio.toFixed(2).padStart(9)}x  <= ${Targets.startupRatio.toFixed(2)}x  ` +
        `${verdict(ratio <= Targets.startupRatio)}  (to the naming box drawn, a first visit each: game ${range(first.game)},` +
        ` plain page ${range(first.floor)}; medians of ${Loads} loads each, interleaved)`,
    );
    const returning = median(again.game) / median(again.floor);
    console.log(
      `${'  returning visit'.padEnd(36)} ${returning.toFixed(2).padStart(9)}x  <= ${Targets.returningRatio.toFixed(2)}x  ` +
        `${verdict(returning <= Targets.returningRatio)}  (game ${range(again.game)}, from its service worker;` +
        ` plain page ${range(again.floor)})`,
    );
    const frames = clicks.map((click) => click.frame);
    const changes = clicks.map((click) => click.changed);
    const deliveries = clicks.map((click) => click.delivered);
    const worst = Math.max(...frames);
    console.log(
      `${'web click to frame, ms'.padEnd(36)} median ${median(frames).toFixed(2)} ms, worst ${worst.toFixed(2)} ms` +
        `  <= ${Targets.frameMs.toFixed(1)} ms  ${verdict(median(frames) <= Targets.frameMs)} (median), ` +
        `${verdict(worst <= Targets.frameMs)} (worst)  (${frames.length} clicks on 次の日へ, one game)`,
    );
    console.log(
      `${'  of which to the window changed'.padEnd(36)} median ${median(changes).toFixed(2)} ms, worst ` +
        `${Math.max(...changes).toFixed(2)} ms  <= ${Targets.handlingMs} ms  ${verdict(median(changes) <= Targets.handlingMs)}` +
        ` (median)  (the rest waits for the browser's next frame)`,
    );
    console.log(
      `${'  of which the click to the page'.padEnd(36)} median ${median(deliveries).toFixed(2)} ms, worst ` +
        `${Math.max(...deliveries).toFixed(2)} ms  (the input's way through the browser to the button)`,
    );
    const [load] = os.loadavg();
    console.log(`  (load average over the last minute: ${load.toFixed(2)}, on ${os.cpus().length} CPUs)`);
  } finally {
    await browser.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
