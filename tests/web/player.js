// The game as a player outside the page plays it, shared by the page's
// tests and the bench: the rules a player goes by (what each weather and
// care action does, what the diary then says), the page read as the player
// sees it, and the player's moves with the mouse, the keyboard or a tap.
'use strict';

const assert = require('node:assert/strict');

// ---- The rules the player plays by: what each weather and each care
// action does to the five stats (water, then the four hidden traits), and
// the lines the diary writes for them.

const Weathers = {
  sunny: { picture: 'よく晴れている。', line: 'ポカポカ日和に', up: [0, -1, -3, -1, 3], down: [-1, -2, 0, 1, 0] },
  cloudy: { picture: 'くもっている。', line: 'もくもく曇りに。', up: [1, 1, 0, 0, 0], down: [1, 1, 0, 0, 0] },
  rain: { picture: '雨が降っている。', line: 'ザーザー大雨、でも。', up: [0, 0, 1, 0, 0], down: [3, 3, 3, 3, -3] },
};

const Care = {
  いのる: { line: '祈ってあげた。', effect: [0, -1, -1, 1, 0] },
  水をあげる: { line: 'みずをどばどばあげた。', effect: [8, 0, 0, 0, 0] },
  ほったらかす: { line: '無視してやった。', effect: [0, 2, 1, 0, 1] },
  夢を語る: { line: '壮大な夢をきかせた。', effect: [0, 0, -3, 3, -1] },
  野望を語る: { line: '秘めた野望を熱く語った。', effect: [0, 0, 2, -1, 3] },
  ジュースをあげる: { line: 'ジュースをあげた。', effect: [5, 1, 0, 1, 1] },
  ワインをあげる: { line: 'ワインで乾杯した。', effect: [4, -1, -2, 4, -2] },
  ビールをあげる: { line: 'ビールで乾杯した。', effect: [3, -2, 3, -1, 5] },
  ほめる: { line: 'あることないこと誉めた。', effect: [0, -2, -1, 4, 2] },
  けなす: { line: 'けなしまくった。', effect: [0, 3, 1, -3, 5] },
  あやしい薬: { line: 'ねっとりグチャグチャ色。', effect: [20, 7, 0, 2, 2] },
};

const OpeningLines = ['なすびの種をうえてみた。', '雨の日も風の日も', '愛をもってそだてていこうね。'];
const StartingStats = [20, 20, 0, 0, 0];
const DailyWaterLoss = 3;
const Days = 24;

function afterDay(stats, weather, umbrellaUp, action) {
  const weatherEffect = Weathers[weather][umbrellaUp ? 'up' : 'down'];
  const next = stats.map((value, i) => value + weatherEffect[i] + Care[action].effect[i]);
  next[0] -= DailyWaterLoss;
  return next;
}

const withers = (stats) => stats[0] < 0 || stats[0] > 40;

function shippingPrice([water, a, b, c, d]) {
  let bonus = 0;
  if (b > 0 && d > c) bonus += 10;
  if (b < 0 && c > d) bonus += 10;
  if (a === water) bonus += 30;
  const price = Math.abs(50 - Math.abs(c - d)) + 50 - a + water + Math.abs(b) + bonus;
  return price > 100 ? Math.floor(price / 2) + 20 : price;
}

// The day's choice of care action and umbrella among those offered, the
// one whose water level after the day `score` likes least.
function choose(state, stats, score) {
  let best = null;
  for (const umbrellaUp of [state.umbrellaUp, !state.umbrellaUp])
    for (const action of state.actions) {
      const value = score(afterDay(stats, state.weather, umbrellaUp, action)[0]);
      if (!best || value < best.value) best = { action, umbrellaUp, value };
    }
  return best;
}

const carefully = (water) => Math.abs(water - 20);
const neglectfully = (water) => water; // as dry as the offered actions leave it

// ---- The page as the player sees it, read in one go.

// `weathers`: the phrase that the picture's description uses for each.
function snapshot(weathers) {
  const text = (node) => (node ? node.textContent : null);
  const windowTitled = (title) =>
    [...document.querySelectorAll('section.window')].find((form) => text(form.querySelector('.title')) === title);
  const dialog = document.querySelector('dialog[open]');
  const main = windowTitled('ぽてりんこ');
  const shipping = windowTitled('出荷！！');
  const labels = (form) => [...form.querySelectorAll('.label')];
  const state = { box: null, main: null, shipping: null };
  if (dialog)
    state.box = {
      kind: dialog.dataset.kind,
      caption: text(dialog.querySelector('.title')),
      text: text(dialog.querySelector('.box-text')),
      buttons: [...dialog.querySelectorAll('.box-buttons button')].map(text),
      input: dialog.querySelector('input')?.value ?? null,
    };
  if (main && !main.hidden) {
    const picture = text(main.querySelector('.picture .description'));
    const day = labels(main).find((label) => text(label.querySelector('.description')).endsWith('日め'));
    const name = labels(main).find((label) => label.style.left === '8px');
    const group = main.querySelector('.group');
    state.main = {
      inert: main.inert,
      day: text(day?.querySelector('.shown')),
      name: text(name?.querySelector('.shown')),
      diary: main.querySelector('textarea').value.split('\n'),
      actions: [...group.querySelectorAll('.item')].map((item) => text(item.querySelector('span'))),
      checked: [...group.querySelectorAll('input')].findIndex((input) => input.checked),
      buttons: [...main.querySelectorAll('.client button')].map(text),
      picture,
      weather: Object.keys(weathers).find((w) => picture.includes(weathers[w])) ?? null,
      umbrellaUp: picture.includes('傘をさしている。'),
    };
  }
  if (shipping && !shipping.hidden) state.shipping = { labels: labels(shipping).map(text) };
  const ended = document.getElementById('ended');
  state.ended = ended.hidden ? null : { text: text(ended.querySelector('p')), button: text(ended.querySelector('button')) };
  const status = document.getElementById('status');
  state.status = status.hidden ? null : { text: status.textContent, failed: status.classList.contains('failed') };
  return state;
}

const WeatherPictures = Object.fromEntries(Object.entries(Weathers).map(([key, weather]) => [key, weather.picture]));

async function read(page) {
  return page.evaluate(snapshot, WeatherPictures);
}

// Waits until the page's state satisfies `ready`; fails with what the page
// showed last.
async function waitFor(page, what, ready, timeout = 20000) {
  const until = Date.now() + timeout;
  let state;
  for (;;) {
    state = await read(page);
    if (ready(state)) return state;
    if (Date.now() > until) assert.fail(`waited in vain for ${what}; the page shows ${JSON.stringify(state, null, 1)}`);
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

// An element the player can press: a button of the open box, of a window,
// of the end page, or an item of the care actions, found by its text.
async function control(page, where, caption) {
  const handle = await page.evaluateHandle(
    (where, caption) => {
      const scopes = {
        box: 'dialog[open] .box-buttons button',
        window: 'section.window:not([hidden]) .client button',
        item: 'section.window .item',
        ended: '#ended button',
      };
      return [...document.querySelectorAll(scopes[where])].find((node) => node.textContent === caption) ?? null;
    },
    where,
    caption,
  );
  const element = handle.asElement();
  assert.ok(element, `no ${where} control "${caption}" on the page`);
  return element;
}

// ---- The player's moves.

async function nameThePlant(page, name, press = 'click') {
  const state = await waitFor(page, 'the naming box', (s) => s.box?.kind === 'input');
  assert.deepEqual(state.box, {
    kind: 'input',
    caption: '命名ダイアログ',
    text: '名前をつけてあげて。（半角１２文字以内）',
    buttons: ['OK', 'キャンセル'],
    input: 'れおなるど',
  });
  // The default text is selected: typing replaces it.
  await page.keyboard.type(name);
  await (await control(page, 'box', 'OK'))[press]();
  return waitFor(page, 'the main window after naming', (s) => !s.box && s.main?.actions.length > 0);
}

async function pick(page, state, action, umbrellaUp, press) {
  const index = state.main.actions.indexOf(action);
  if (state.main.checked !== index) {
    await (await control(page, 'item', action))[press]();
    state = await waitFor(page, `"${action}" checked`, (s) => s.main.checked === index);
  }
  if (state.main.umbrellaUp !== umbrellaUp) {
    await (await control(page, 'window', umbrellaUp ? '傘をさす' : '傘を閉じる'))[press]();
    state = await waitFor(page, 'the umbrella moved', (s) => s.main.umbrellaUp === umbrellaUp);
    assert.ok(state.main.buttons.includes(umbrellaUp ? '傘を閉じる' : '傘をさす'), 'the umbrella button names the next move');
  }
  return state;
}

// Plays one day as `score` likes it, checks the diary against the rules
// (the weather's line, the care action's, and "枯れた" when the plant
// withers), and returns the new stats and state. `nextDay` presses the
// day's button, given as an element.
async function playDay(page, state, stats, score, { press = 'click', nextDay = (button) => button[press]() } = {}) {
  const day = state.main.day;
  const choice = choose(state.main, stats, score);
  const weather = state.main.weather;
  state = await pick(page, state, choice.action, choice.umbrellaUp, press);
  await nextDay(await control(page, 'window', '次の日へ >>'));
  state = await waitFor(page, 'the next day', (s) => s.main?.day !== day);
  const next = afterDay(stats, weather, choice.umbrellaUp, choice.action);
  const lines = [Weathers[weather].line, Care[choice.action].line, ...(withers(next) ? ['枯れた'] : [])];
  assert.deepEqual(state.main.diary, lines);
  return { state, stats: next };
}

module.exports = {
  Weathers,
  Care,
  OpeningLines,
  StartingStats,
  Days,
  afterDay,
  withers,
  shippingPrice,
  carefully,
  neglectfully,
  read,
  waitFor,
  control,
  nameThePlant,
  playDay,
};
