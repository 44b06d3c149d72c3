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
const { runScenarios } = require('./scenarios');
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

// `allowed` matches the errors a scenario brings about on purpose;
// `prepare(page)` runs before the page is opened.
async function openPage(context, url, { viewport = { width: 1024, height: 768 }, allowed = null, prepare = null } = {}) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  if (prepare) await prepare(page);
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

// ---- The game kept on the device across the page's loads.

// A page once it has started: the game it continues, or the naming box.
function loaded(page, what) {
  return waitFor(page, what, (s) => s.status === null && (s.main !== null || s.box !== null));
}

// The page keeps a game once the frame that shows the player's doing is
// drawn and the page is idle: waits for that.
async function settled(page) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestIdleCallback(resolve))));
}

// What the site keeps in the browser's storage, entry by entry.
function keptEntries(page) {
  return page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
}

// The main window's picture as its canvas holds it: its size and a digest
// of its pixels.
function picturePixels(page) {
  return page.evaluate(async () => {
    const main = [...document.querySelectorAll('section.window')].find(
      (form) => form.querySelector('.title').textContent === 'ぽてりんこ');
    const canvas = main.querySelector('.picture canvas');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', pixels));
    return `${canvas.width}x${canvas.height} ${Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('')}`;
  });
}

// Presses the close box in the title bar of the window titled `title`.
async function closeWindow(page, title) {
  const close = await page.evaluateHandle(
    (title) =>
      [...document.querySelectorAll('section.window:not([hidden])')]
        .find((form) => form.querySelector('.title').textContent === title)
        ?.querySelector('.titlebar .close') ?? null,
    title,
  );
  assert.ok(close.asElement(), `no close box on the window "${title}"`);
  await close.asElement().click();
}

// Chooses a care action other than the chosen one and moves the umbrella,
// without going on to the next day.
async function changeTheDay(page, state) {
  const action = state.main.actions.find((_, index) => index !== state.main.checked);
  await (await control(page, 'item', action)).click();
  await (await control(page, 'window', state.main.umbrellaUp ? '傘を閉じる' : '傘をさす')).click();
  return waitFor(
    page,
    `"${action}" chosen and the umbrella moved`,
    (s) => s.main.actions[s.main.checked] === action && s.main.umbrellaUp !== state.main.umbrellaUp,
  );
}

const EndedText = 'ゲームはおしまいです。あそんでくれて、ありがとう。';

// Played some days, then reloaded: the same window comes back (day, name,
// diary, the picture pixel for pixel, the care actions and the one chosen,
// the umbrella), again with the network gone (from the service worker),
// and at the shipping window; the game plays on to the price its whole
// course earns, and the shipping window's close box ends it for good.
async function reloadContinues(browser, site) {
  let offline = false;
  const { server, url } = await serve(site, { offline: () => offline });
  const context = await browser.createBrowserContext();
  try {
    const { page, problems } = await openPage(context, url);
    const reloadAlike = async (what) => {
      await settled(page);
      const before = await read(page);
      const picture = await picturePixels(page);
      const response = await page.reload();
      if (offline) assert.ok(response.fromServiceWorker(), `${what}: the page did not come from the service worker`);
      const after = await loaded(page, `the game after ${what}`);
      assert.deepEqual(after, before, what);
      assert.equal(await picturePixels(page), picture, `${what}: the picture`);
      return after;
    };

    let state = await nameThePlant(page, 'つづき');
    let stats = StartingStats;
    for (let day = 1; day <= Days; ++day) {
      ({ state, stats } = await playDay(page, state, stats, carefully));
      if (day === 3) {
        await changeTheDay(page, state);
        state = await reloadAlike('a reload');
      }
      if (day === 8) {
        const worker = await page.evaluate(() =>
          Promise.race([
            navigator.serviceWorker.ready.then(() => true),
            new Promise((resolve) => setTimeout(() => resolve(false), 15000)),
          ]));
        assert.ok(worker, 'no service worker is active');
        offline = true;
        state = await reloadAlike('a reload with the network gone');
      }
    }
    state = await waitFor(page, 'the shipping window', (s) => s.shipping);
    assert.deepEqual(state.shipping.labels, ['翌日出荷された、つづきは', `${shippingPrice(stats)} 円でうれました。`]);
    await reloadAlike('a reload at the shipping window');

    await closeWindow(page, '出荷！！');
    state = await waitFor(page, 'the end page', (s) => s.ended);
    assert.equal(state.ended.text, EndedText);
    assert.deepEqual(await keptEntries(page), {}, 'the ended game is still kept');
    await page.reload();
    await nameThePlant(page, 'あたらしく');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    server.close();
  }
}

// What the player did just before the page went is kept, though no frame
// came after it to keep it by (this page never draws one): when the page
// is hidden behind another tab and then thrown away (as a phone discards a
// tab in the background: its renderer ends, with no word to the page), and
// when it is reloaded at once.
async function keptWhenHidden(browser, site) {
  const { server, url } = await serve(site);
  const context = await browser.createBrowserContext();
  try {
    const noFrames = async (page) => {
      await page.evaluateOnNewDocument(() => {
        globalThis.requestAnimationFrame = () => 0;
      });
      // A service worker that went with the renderer, and that these tests
      // watch (watchWorkers), keeps the page from loading again: this page
      // comes from the network.
      await page.setBypassServiceWorker(true);
    };
    const { page, problems } = await openPage(context, url, { prepare: noFrames });
    let state = await changeTheDay(page, await nameThePlant(page, 'かくれんぼ'));

    const other = await context.newPage();
    assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
    const session = await page.createCDPSession();
    const crashed = new Promise((resolve) => page.once('error', resolve));
    // Answered by the renderer's end alone.
    session.send('Page.crash').catch(() => {});
    await crashed;
    await other.close();
    await page.bringToFront();
    await page.reload();
    assert.deepEqual(await loaded(page, 'the game after the tab was thrown away'), state, 'hidden, then thrown away');

    state = await changeTheDay(page, state);
    await page.reload();
    assert.deepEqual(await loaded(page, 'the game after a reload'), state, 'reloaded at once');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    server.close();
  }
}

// The browser closed and started again on the same profile: the game goes
// on where it was.
async function browserReopened(_browser, site) {
  const { server, url } = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'potterinko-profile-'));
  try {
    const session = async (play) => {
      const browser = await launch({ profile });
      try {
        const { page, problems } = await openPage(browser.defaultBrowserContext(), url);
        const result = await play(page);
        assert.deepEqual(problems, []);
        return result;
      } finally {
        await browser.close();
      }
    };
    const before = await session(async (page) => {
      let state = await nameThePlant(page, 'またあした');
      let stats = StartingStats;
      for (let day = 1; day <= 2; ++day) ({ state, stats } = await playDay(page, state, stats, carefully));
      await settled(page);
      return { state: await read(page), picture: await picturePixels(page) };
    });
    await session(async (page) => {
      assert.deepEqual(await loaded(page, 'the game in the browser started again'), before.state);
      assert.equal(await picturePixels(page), before.picture, 'the picture');
    });
  } finally {
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// Reloaded with a box open (a chat): the same box comes back, and
// answering it goes on as it would have. What it would have done, the same
// game shows played on without a reload: kept in one browser context, the
// game is brought into another and reloaded there, and both are played
// alike, the windows and the picture the same at every step.
async function chatBoxKept(browser, site) {
  const { server, url } = await serve(site);
  const contexts = [await browser.createBrowserContext(), await browser.createBrowserContext()];
  try {
    const played = await openPage(contexts[0], url);
    let state = await nameThePlant(played.page, 'おしゃべり');
    let stats = StartingStats;
    for (let day = 1; day <= 2; ++day) ({ state, stats } = await playDay(played.page, state, stats, carefully));
    await (await control(played.page, 'window', '会話')).click();
    state = await waitFor(played.page, 'the chat box', (s) => s.box);
    assert.equal(state.box.caption, 'おしゃべり');
    await settled(played.page);
    const kept = await keptEntries(played.page);
    assert.equal(Object.keys(kept).length, 1, 'the site keeps one game');

    const reloaded = await openPage(contexts[1], url);
    await loaded(reloaded.page, 'the naming box');
    await reloaded.page.evaluate((entries) => {
      for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value);
    }, kept);
    await reloaded.page.reload();
    await loaded(reloaded.page, 'the game reloaded');

    const pages = [played.page, reloaded.page];
    const alike = async (what) => {
      const [one, other] = await Promise.all(pages.map(read));
      assert.deepEqual(other, one, what);
      assert.equal(await picturePixels(reloaded.page), await picturePixels(played.page), `${what}: the picture`);
      return one;
    };
    const answer = async () => {
      const box = (await read(played.page)).box;
      for (const page of pages) await (await control(page, 'box', box.buttons[0])).click();
      return Promise.all(pages.map((page) => waitFor(page, 'the box answered', (s) => !s.box)));
    };
    state = await alike('the chat box, reloaded');
    assert.equal(state.box?.caption, 'おしゃべり', 'the chat box is not open');

    await answer();
    await alike('the chat answered');
    // Talked today: a second chat is refused, in words the kept random
    // source picks.
    for (const page of pages) await (await control(page, 'window', '会話')).click();
    await Promise.all(pages.map((page) => waitFor(page, 'the refusal', (s) => s.box)));
    await alike('the second chat');
    await answer();
    state = await alike('the refusal answered');
    const days = await Promise.all(pages.map((page) => playDay(page, state, stats, carefully)));
    assert.deepEqual(days[1].stats, days[0].stats);
    await alike('the next day');
    assert.deepEqual(played.problems, []);
    assert.deepEqual(reloaded.problems, []);
  } finally {
    for (const context of contexts) await context.close();
    server.close();
  }
}

// Every way to the end page forgets the kept game: the next visit starts a
// new one. (The shipping window's close box: reloadContinues.)
async function everyEndForgets(browser, site) {
  const ways = [
    {
      how: "the main window's close box",
      play: async (page) => {
        const state = await nameThePlant(page, 'とじる');
        await playDay(page, state, StartingStats, carefully);
        await settled(page);
        return () => closeWindow(page, 'ぽてりんこ');
      },
    },
    {
      how: 'declining to go on after the plant withered',
      play: async (page) => {
        let state = await nameThePlant(page, 'かれる');
        let stats = StartingStats;
        while (!withers(stats)) ({ state, stats } = await playDay(page, state, stats, neglectfully));
        state = await waitFor(page, 'the withering box', (s) => s.box);
        assert.equal(state.box.caption, '悲しいお知らせです。');
        await settled(page);
        return async () => (await control(page, 'box', 'いいえ(N)')).click();
      },
    },
    {
      how: 'おしまい',
      play: async (page) => {
        let state = await nameThePlant(page, 'おしまい');
        let stats = StartingStats;
        for (let day = 1; day <= Days; ++day) ({ state, stats } = await playDay(page, state, stats, carefully));
        await waitFor(page, 'the shipping window', (s) => s.shipping);
        await settled(page);
        return async () => (await control(page, 'window', 'おしまい')).click();
      },
    },
  ];
  const { server, url } = await serve(site);
  try {
    for (const { how, play } of ways) {
      const context = await browser.createBrowserContext();
      try {
        const { page, problems } = await openPage(context, url);
        const end = await play(page);
        assert.equal(Object.keys(await keptEntries(page)).length, 1, `${how}: no game kept before the end`);
        await end();
        const state = await waitFor(page, `the end page after ${how}`, (s) => s.ended);
        assert.equal(state.ended.text, EndedText, how);
        assert.deepEqual(await keptEntries(page), {}, `${how}: the ended game is still kept`);
        await page.reload();
        assert.equal((await loaded(page, `the page after ${how}`)).box?.kind, 'input', `${how}: no new game`);
        assert.deepEqual(problems, [], how);
      } finally {
        await context.close();
      }
    }
  } finally {
    server.close();
  }
}

// Where the site may keep nothing (a full quota: setItem throws; a private
// window or blocked storage: reaching localStorage throws), the game plays
// as it would, and the player sees no error, nor does the console.
async function storageRefused(browser, site) {
  const cases = [
    {
      what: 'setItem throwing QuotaExceededError',
      refuse: () => {
        Storage.prototype.setItem = function () {
          globalThis.refusals = (globalThis.refusals ?? 0) + 1;
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
      },
    },
    {
      what: 'localStorage throwing SecurityError',
      refuse: () => {
        Object.defineProperty(globalThis, 'localStorage', {
          configurable: true,
          get: () => {
            globalThis.refusals = (globalThis.refusals ?? 0) + 1;
            throw new DOMException('Access is denied for this document.', 'SecurityError');
          },
        });
      },
    },
  ];
  const { server, url } = await serve(site);
  try {
    for (const { what, refuse } of cases) {
      const context = await browser.createBrowserContext();
      try {
        const { page, problems } = await openPage(context, url, { prepare: (page) => page.evaluateOnNewDocument(refuse) });
        let state = await nameThePlant(page, 'ひみつ');
        let stats = StartingStats;
        for (let day = 1; day <= 2; ++day) ({ state, stats } = await playDay(page, state, stats, carefully));
        await settled(page);
        assert.ok((await page.evaluate(() => globalThis.refusals)) > 0, `${what}: the page never tried to keep the game`);
        await page.reload();
        state = await nameThePlant(page, 'もういちど');
        await playDay(page, state, StartingStats, carefully);
        assert.deepEqual(problems, [], what);
      } finally {
        await context.close();
      }
    }
  } finally {
    server.close();
  }
}

// CRC-32 (as zlib's) of a string of bytes, and numbers as little-endian bytes.
function crc32(bytes) {
  let crc = 0xffffffff;
  for (let i = 0; i < bytes.length; ++i) {
    crc ^= bytes.charCodeAt(i);
    for (let k = 0; k < 8; ++k) crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
  }
  return (crc ^ 0xffffffff) >>> 0;
}
const littleEndian = (value, count) => String.fromCharCode(...Array.from({ length: count }, (_, i) => (value >>> (8 * i)) & 0xff));

// A kept game this version cannot read (another version's format, cut
// short, damaged) starts a new game, and is forgotten; never an error.
// The kept game's bytes begin with "PTRK" and the format's version (two
// bytes) and end with a CRC-32 of what comes before it.
async function damagedKeptGames(browser, site) {
  const { server, url } = await serve(site);
  const contexts = [await browser.createBrowserContext(), await browser.createBrowserContext()];
  try {
    const played = await openPage(contexts[0], url);
    const state = await nameThePlant(played.page, 'こわれる');
    await playDay(played.page, state, StartingStats, carefully);
    await settled(played.page);
    const [[key, value]] = Object.entries(await keptEntries(played.page));
    const at = value.indexOf('PTRK');
    assert.ok(at >= 0, 'the kept game has no "PTRK"');
    const sealed = value.slice(at, -4);
    assert.equal(littleEndian(crc32(sealed), 4), value.slice(-4), 'the kept game is not sealed by its CRC-32');
    const version = sealed.charCodeAt(4) | (sealed.charCodeAt(5) << 8);
    const otherVersion = sealed.slice(0, 4) + littleEndian(version + 1, 2) + sealed.slice(6);
    const middle = at + Math.floor((value.length - at) / 2);
    const cases = {
      'a byte changed': value.slice(0, middle) + String.fromCharCode(value.charCodeAt(middle) ^ 0x20) + value.slice(middle + 1),
      'cut short': value.slice(0, middle),
      'its last byte gone': value.slice(0, -1),
      'another format version': value.slice(0, at) + otherVersion + littleEndian(crc32(otherVersion), 4),
      'no kept game at all': 'なすび',
    };

    const { page, problems } = await openPage(contexts[1], url);
    await loaded(page, 'the naming box');
    for (const [what, damaged] of Object.entries(cases)) {
      await page.evaluate((key, damaged) => localStorage.setItem(key, damaged), key, damaged);
      await page.reload();
      const shown = await loaded(page, `the page with ${what}`);
      assert.equal(shown.box?.kind, 'input', `${what}: no new game`);
      assert.equal(shown.main, null, `${what}: a window of the kept game`);
      assert.deepEqual(await keptEntries(page), {}, `${what}: not forgotten`);
    }
    await nameThePlant(page, 'あたらしい');
    assert.deepEqual(problems, []);
    assert.deepEqual(played.problems, []);
  } finally {
    for (const context of contexts) await context.close();
    server.close();
  }
}

// Two pages of the site at once: each plays its own game, and each reload
// goes on with it (each keeps its game on its way out). One that ends its
// game does not forget the other's, kept since: a third page continues it.
async function twoPages(browser, site) {
  const { server, url } = await serve(site);
  const context = await browser.createBrowserContext();
  try {
    // Each started (its naming box shown) before either keeps a game,
    // which the other would continue.
    const first = await openPage(context, url);
    await loaded(first.page, 'the first page');
    const second = await openPage(context, url);
    await loaded(second.page, 'the second page');
    await first.page.bringToFront();
    let one = await nameThePlant(first.page, 'あかね');
    let oneStats = StartingStats;
    for (let day = 1; day <= 2; ++day) ({ state: one, stats: oneStats } = await playDay(first.page, one, oneStats, carefully));
    await second.page.bringToFront();
    let other = await nameThePlant(second.page, 'あおい');
    let otherStats = StartingStats;
    ({ state: other, stats: otherStats } = await playDay(second.page, other, otherStats, carefully));
    assert.deepEqual([(await read(first.page)).main.name, (await read(second.page)).main.name], ['あかね', 'あおい']);

    for (const [{ page }, state] of [[first, one], [second, other]]) {
      await page.bringToFront();
      await page.reload();
      assert.deepEqual(await loaded(page, `${state.main.name} reloaded`), state, `${state.main.name} reloaded`);
    }

    ({ state: other } = await playDay(second.page, other, otherStats, carefully));
    await settled(second.page);
    await first.page.bringToFront();
    await closeWindow(first.page, 'ぽてりんこ');
    await waitFor(first.page, 'the end page', (s) => s.ended);
    const third = await openPage(context, url);
    assert.deepEqual(await loaded(third.page, 'the game a third page continues'), other);
    for (const { problems } of [first, second, third]) assert.deepEqual(problems, []);
  } finally {
    await context.close();
    server.close();
  }
}

// A fault (the page's canvas failing under the picture) ends the program,
// whether it escapes an event handler (the day's) or comes where no
// handler runs (the picture made anew for a screen of another scale): the
// page says in words that the game stopped on an error, no window or box
// is left half updated, and the kept game is forgotten, since a game
// stopped half way starts anew.
async function faultEndsTheGame(browser, site) {
  const causes = [
    {
      what: "in the day's handler",
      cause: async (page) => (await control(page, 'window', '次の日へ >>')).click(),
      // What the program reports before it ends.
      report: 'St13runtime_error: the page failed: Error: the canvas is lost',
    },
    {
      what: 'where no handler runs',
      cause: (page) => page.setViewport({ width: 1000, height: 768, deviceScaleFactor: 2 }),
      report: undefined,
    },
  ];
  const canvasFails = () => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      if (globalThis.canvasLost) throw new Error('the canvas is lost');
      return put.apply(this, args);
    };
  };
  // The program's report (its first line, then the stack), the runtime's
  // of the end (newer emscripten ends a program built with wasm's own
  // exceptions by a trap: "unreachable"), and the browser's of the fault
  // the program let out.
  const allowed = /^St13runtime_error: the page failed: Error: the canvas is lost$|^ {4}at |^Aborted\(\)|^unreachable$|^Exception$/;
  const { server, url } = await serve(site);
  try {
    for (const { what, cause, report } of causes) {
      const context = await browser.createBrowserContext();
      try {
        const errors = [];
        const prepare = async (page) => {
          page.on('console', (message) => {
            if (message.type() === 'error') errors.push(message.text());
          });
          await page.evaluateOnNewDocument(canvasFails);
        };
        const { page, problems } = await openPage(context, url, { prepare, allowed });
        const state = await nameThePlant(page, 'こしょう');
        await playDay(page, state, StartingStats, carefully);
        await settled(page);
        assert.equal(Object.keys(await keptEntries(page)).length, 1, `${what}: no game kept`);

        await page.evaluate(() => {
          globalThis.canvasLost = true;
        });
        await cause(page);
        const stopped = await waitFor(page, `the end page after a fault ${what}`, (s) => s.ended);
        assert.deepEqual(
          stopped.ended,
          {
            text: 'エラーが起きたので、ゲームをとめました。もういちど、あたらしいゲームからはじめてください。',
            button: 'あたらしいゲームをはじめる',
          },
          what,
        );
        assert.deepEqual([stopped.main, stopped.shipping, stopped.box], [null, null, null], what);
        assert.equal(await page.$$eval('section.window, dialog', (left) => left.length), 0, `${what}: a window or box is left`);
        assert.equal(errors[0], report, `${what}: the program's report`);
        assert.deepEqual(await keptEntries(page), {}, `${what}: the stopped game is still kept`);

        await page.reload();
        await nameThePlant(page, 'あらためて');
        assert.deepEqual(problems, [], what);
      } finally {
        await context.close();
      }
    }
  } finally {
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
  const scenarios = {
    careToShipping,
    neglectToWithering,
    badBackground,
    failedLoads,
    phone,
    reloadContinues,
    keptWhenHidden,
    browserReopened,
    chatBoxKept,
    everyEndForgets,
    storageRefused,
    damagedKeptGames,
    twoPages,
    faultEndsTheGame,
  };
  let failed = 0;
  try {
    failed = await runScenarios(scenarios, browser, site);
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
