// The built site played from outside, as a player plays it: served on
// 127.0.0.1, opened in headless Chromium, worked with the mouse, the
// keyboard and (on a phone) the touch screen, and judged by what the page
// shows. Exits 0 when every scenario passes.
//
//   node page-test.js SITE_FOLDER
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch } = require('./browser');
const { serve } = require('./serve');
const {
  Days,
  OpeningLines,
  StartingStats,
  control,
  carefully,
  nameThePlant,
  neglectfully,
  playDay,
  read,
  shippingPrice,
  waitFor,
  withers,
} = require('./player');

// ---- A page with its watchers: no console error, no uncaught error, no
// alert or other JavaScript dialog, no request to another origin.

// `allowed` matches the errors a scenario brings about on purpose.
async function openPage(context, url, { viewport = { width: 1024, height: 768 }, allowed = null } = {}) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  const problems = [];
  const origin = new URL(url).origin;
  page.on('console', (message) => {
    if (message.type() === 'error' && !allowed?.test(message.text())) problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => {
    if (!allowed?.test(error.message)) problems.push(`uncaught: ${error.message}`);
  });
  page.on('dialog', async (dialog) => {
    problems.push(`JavaScript ${dialog.type()}: ${dialog.message()}`);
    await dialog.dismiss();
  });
  page.on('request', (request) => {
    const address = new URL(request.url());
    if (!['data:', 'blob:'].includes(address.protocol) && address.origin !== origin)
      problems.push(`request to another origin: ${request.url()}`);
  });
  await page.goto(url);
  return { page, problems };
}

// The service workers' own fetches, which no page sees. Every server of
// these tests listens on 127.0.0.1.
function watchWorkers(browser, problems) {
  browser.on('targetcreated', async (target) => {
    if (target.type() !== 'service_worker') return;
    try {
      const session = await target.createCDPSession();
      session.on('Network.requestWillBeSent', ({ request }) => {
        if (new URL(request.url).hostname !== '127.0.0.1') problems.push(`service worker fetched ${request.url}`);
      });
      await session.send('Network.enable');
    } catch {
      // A worker that stopped at once fetched nothing to see.
    }
  });
}

// ---- Scenarios, each in a fresh profile.

const Hostile = '<img src=x onerror=alert(1)>';

// Raised with care: the water kept near 20 each day; shipped on day 24 at
// the price the rules give; the end page; then, with the server gone, the
// new game the end page offers starts from the service worker.
async function careToShipping(browser, site) {
  let offline = false;
  const { server, url } = await serve(site, { offline: () => offline });
  const context = await browser.createBrowserContext();
  try {
    const { page, problems } = await openPage(context, url);
    // A name that looks like markup stays text; 12 bytes, so kept whole.
    const name = '<i>な</i>&lt';
    let state = await nameThePlant(page, name);
    assert.equal(state.main.name, name);
    assert.equal(state.main.day, '０');
    assert.deepEqual(state.main.diary, ['', ...OpeningLines]);
    assert.deepEqual(state.main.actions, ['いのる', '水をあげる', 'ほったらかす']);
    assert.equal(await page.$$eval('i', (found) => found.length), 0, 'the name made an element');

    let stats = StartingStats;
    for (let day = 1; day <= Days; ++day) {
      ({ state, stats } = await playDay(page, state, stats, carefully));
      assert.equal(state.main.day, String(day));
      assert.ok(!withers(stats), `the careful choice let the plant wither: ${stats}`);
      assert.equal(state.box, null, `a box on day ${day}`);
      if (day < Days) assert.equal(state.shipping, null, `shipped on day ${day}`);
    }
    state = await waitFor(page, 'the shipping window', (s) => s.shipping);
    assert.deepEqual(state.shipping.labels, [`翌日出荷された、${name}は`, `${shippingPrice(stats)} 円でうれました。`]);
    assert.equal(state.main.inert, true, 'the main window is still enabled');
    assert.equal(await page.$$eval('i', (found) => found.length), 0, 'the name made an element');

    // The main window takes no clicks now: its umbrella button, where the
    // shipping window does not cover it, stays as it was.
    const umbrella = state.main.buttons.find((caption) => caption.startsWith('傘を'));
    const where = await (await control(page, 'window', umbrella)).evaluate((button) => {
      const box = button.getBoundingClientRect();
      const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      const shipping = [...document.querySelectorAll('section.window')].find((form) => form.dataset.frame === 'dialog');
      const over = shipping.getBoundingClientRect();
      point.covered = point.x >= over.left && point.x <= over.right && point.y >= over.top && point.y <= over.bottom;
      return point;
    });
    assert.equal(where.covered, false, 'the shipping window covers the umbrella button');
    await page.mouse.click(where.x, where.y);
    await new Promise((resolve) => setTimeout(resolve, 200));
    state = await read(page);
    assert.ok(state.main.buttons.includes(umbrella), 'a click reached the disabled main window');
    assert.equal(state.box, null);

    await (await control(page, 'window', 'おしまい')).click();
    state = await waitFor(page, 'the end page', (s) => s.ended);
    assert.deepEqual(state.ended, {
      text: 'ゲームはおしまいです。あそんでくれて、ありがとう。',
      button: 'あたらしいゲームをはじめる',
    });
    assert.equal(state.main, null, 'the windows outlived the game');

    // The network goes; a new game comes from what the service worker kept.
    const kept = await page.evaluate(() =>
      Promise.race([
        navigator.serviceWorker.ready.then(() => true),
        new Promise((resolve) => setTimeout(() => resolve(false), 15000)),
      ]));
    assert.ok(kept, 'no service worker is active');
    offline = true;
    const newGame = await control(page, 'ended', 'あたらしいゲームをはじめる');
    const [reloaded] = await Promise.all([page.waitForNavigation(), newGame.click()]);
    assert.ok(reloaded.fromServiceWorker(), 'the page did not come from the service worker');
    state = await nameThePlant(page, 'なすお');
    assert.equal(state.main.name, 'なすお');
    assert.deepEqual(state.main.diary, ['', ...OpeningLines]);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    server.close();
  }
}

// Left dry: the plant withers on the day the rules say, and the withering
// box offers to go on, which starts over with the naming box. The name
// typed is hostile markup, shown as text.
async function neglectToWithering(browser, site) {
  const { server, url } = await serve(site);
  const context = await browser.createBrowserContext();
  try {
    const { page, problems } = await openPage(context, url);
    let state = await nameThePlant(page, Hostile, 'click');
    // Cut to its first 12 bytes, as every name is; text either way.
    assert.equal(state.main.name, Hostile.slice(0, 12));
    // The only pictures are the title bars' icons.
    assert.equal(await page.$$eval('img:not(.icon), [onerror]', (found) => found.length), 0, 'the name made an element');

    let stats = StartingStats;
    let day = 0;
    while (!withers(stats)) {
      assert.ok(day < Days, 'the neglected plant never withered');
      ({ state, stats } = await playDay(page, state, stats, neglectfully));
      ++day;
      if (!withers(stats)) assert.equal(state.box, null, `a box on day ${day} with the water at ${stats[0]}`);
    }
    state = await waitFor(page, 'the withering box', (s) => s.box);
    assert.deepEqual(state.box, {
      kind: 'message',
      caption: '悲しいお知らせです。',
      text: '枯れてしまいました・・・無念です。\nつづける？',
      buttons: ['はい(Y)', 'いいえ(N)'],
      input: null,
    });
    assert.equal(state.main.day, String(day));

    await (await control(page, 'box', 'はい(Y)')).click();
    state = await nameThePlant(page, 'もういちど');
    assert.equal(state.main.name, 'もういちど');
    assert.deepEqual(state.main.diary.slice(2), ['枯れた', ...OpeningLines]);
    assert.deepEqual(state.main.actions, ['いのる', '水をあげる', 'ほったらかす']);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    server.close();
  }
}

// A copy of the site with one file changed or taken away.
function alteredSite(site, change) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'potterinko-site-'));
  fs.cpSync(fs.realpathSync(site), copy, { recursive: true });
  change(copy);
  return copy;
}

// A back.bmp that cannot be read: the game's error box, then the main
// window goes on without a game.
async function badBackground(browser, site) {
  const cases = [
    {
      what: 'a corrupted back.bmp',
      change: (folder) => fs.writeFileSync(path.join(folder, 'back.bmp'), 'BM not a bitmap at all'),
      message: 'ﾌｧｲﾙ back.bmp は正しいビットマップではありません.',
      allowed: null,
    },
    {
      what: 'no back.bmp',
      change: (folder) => fs.rmSync(path.join(folder, 'back.bmp')),
      message: 'ﾌｧｲﾙ back.bmp は開けません.',
      // The browser's own report of the 404.
      allowed: /^Failed to load resource: .* 404/,
    },
  ];
  for (const { what, change, message, allowed } of cases) {
    const folder = alteredSite(site, change);
    const { server, url } = await serve(folder);
    const context = await browser.createBrowserContext();
    try {
      const { page, problems } = await openPage(context, url, { allowed });
      const state = await waitFor(page, `the error box for ${what}`, (s) => s.box);
      assert.deepEqual(state.box, { kind: 'error', caption: 'ぽてりんこ', text: message, buttons: ['OK'], input: null }, what);
      await (await control(page, 'box', 'OK')).click();
      const after = await waitFor(page, `the main window after ${what}`, (s) => !s.box && s.main);
      assert.equal(after.main.inert, false, what);
      assert.equal(after.status, null, what);
      assert.deepEqual(problems, [], what);
    } finally {
      await context.close();
      server.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }
}

// What cannot load is said on the page, never left blank.
async function failedLoads(browser, site) {
  const Scripts = ['/index.html', '/', '/ui.js', '/start.js', '/style.css', '/fonts.css'];
  const cases = [
    { what: 'potterinko.wasm answering 404', change: (folder) => fs.rmSync(path.join(folder, 'potterinko.wasm')) },
    { what: 'potterinko.js answering 404', change: (folder) => fs.rmSync(path.join(folder, 'potterinko.js')) },
    // The network gone after the page came, with no service worker yet.
    { what: 'the network gone after the page', offline: (name) => !Scripts.includes(name) },
  ];
  for (const { what, change = () => {}, offline } of cases) {
    const folder = alteredSite(site, change);
    const { server, url } = await serve(folder, { offline });
    const context = await browser.createBrowserContext();
    try {
      // The failed load's own reports (the browser's, the runtime's abort)
      // are expected; a request elsewhere is not.
      const { page, problems } = await openPage(context, url, { allowed: /./ });
      const state = await waitFor(page, `the failure message for ${what}`, (s) => s.status?.failed);
      assert.equal(
        state.status.text,
        'ゲームを読み込めませんでした。ネットワークにつないでから、ページを読み込みなおしてください。',
        what,
      );
      assert.equal(state.box, null, what);
      assert.equal(state.main, null, what);
      const shown = await page.$eval('#status', (status) => status.getBoundingClientRect().width > 0);
      assert.ok(shown, `${what}: the message is not laid out`);
      assert.deepEqual(problems, [], what);
    } finally {
      await context.close();
      server.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }
}

// The element wholly inside the screen, the page not wider than it and not
// scrolled sideways (a focused control would scroll a page too wide).
async function assertOnScreen(page, selector, viewport) {
  const seen = await page.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    const page = document.scrollingElement;
    return {
      left: box.left,
      top: box.top,
      right: box.right,
      bottom: box.bottom,
      scrollWidth: page.scrollWidth,
      clientWidth: page.clientWidth,
      scrolled: globalThis.scrollX + document.documentElement.scrollLeft + document.body.scrollLeft,
    };
  });
  const report = `${selector}: ${JSON.stringify(seen)}`;
  assert.ok(seen.left >= 0 && seen.right <= viewport.width, `sticks out sideways: ${report}`);
  assert.ok(seen.top >= 0 && seen.bottom <= viewport.height, `sticks out below or above: ${report}`);
  assert.ok(seen.scrollWidth <= seen.clientWidth && seen.scrolled === 0, `the page scrolls sideways: ${report}`);
}

// A phone 360 CSS pixels wide, played by touch: the whole window on
// screen without scrolling sideways, and taps doing what clicks do.
async function phone(browser, site) {
  const { server, url } = await serve(site);
  const context = await browser.createBrowserContext();
  try {
    const viewport = { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    const { page, problems } = await openPage(context, url, { viewport });
    await waitFor(page, 'the naming box', (s) => s.box?.kind === 'input');
    await assertOnScreen(page, 'dialog[open]', viewport);
    let state = await nameThePlant(page, 'すまほ', 'tap');
    assert.equal(state.main.name, 'すまほ');
    await assertOnScreen(page, 'section.window:not([hidden])', viewport);

    let stats = StartingStats;
    for (let day = 1; day <= 3; ++day) {
      ({ state, stats } = await playDay(page, state, stats, carefully, { press: 'tap' }));
      assert.equal(state.main.day, String(day));
    }
    await assertOnScreen(page, 'section.window:not([hidden])', viewport);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    server.close();
  }
}

async function main() {
  const site = process.argv[2];
  if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
    console.error('usage: node page-test.js SITE_FOLDER (a folder with the site\'s index.html)');
    process.exit(2);
  }
  const browser = await launch();
  const workerProblems = [];
  watchWorkers(browser, workerProblems);
  const scenarios = { careToShipping, neglectToWithering, badBackground, failedLoads, phone };
  let failed = 0;
  try {
    for (const [name, scenario] of Object.entries(scenarios)) {
      const started = Date.now();
      try {
        await scenario(browser, site);
        console.log(`ok    ${name} (${Date.now() - started} ms)`);
      } catch (error) {
        ++failed;
        console.log(`FAIL  ${name}: ${error.stack}`);
      }
    }
    try {
      assert.deepEqual(workerProblems, []);
    } catch (error) {
      ++failed;
      console.log(`FAIL  service workers: ${error.message}`);
    }
  } finally {
    await browser.close();
  }
  console.log(failed ? `${failed} failed` : 'all passed');
  process.exit(failed ? 1 : 0);
}

main();
