// The built site as a browser offers to install it: served on 127.0.0.1
// (which counts as a secure origin) and opened in headless Chromium, whose
// own reading of the manifest and own verdict on installing are asked
// through the DevTools protocol. Besides: what a search engine shows of
// the page, and the installed page opening with the network gone. Exits 0
// when every check passes.
//
//   node install-test.js SITE_FOLDER
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { launch } = require('./browser');
const { runScenarios } = require('./scenarios');
const { serve } = require('./serve');
const { waitFor } = require('./player');

// Japanese: kana or kanji.
const Japanese = /[\u3040-\u30ff\u4e00-\u9fff]/;

// A page of the site in the browser's own profile (an install is never
// offered in a private one), with the DevTools protocol to ask it.
async function openSite(browser, url) {
  const page = await browser.newPage();
  await page.goto(url);
  return { page, session: await page.createCDPSession() };
}

// The width and height a PNG file says it has, or null for what is no PNG.
function pngSize(bytes) {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (bytes.length < 24 || !bytes.subarray(0, 8).equals(signature) || bytes.toString('latin1', 12, 16) !== 'IHDR')
    return null;
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

// An image the manifest names, as the server gives it out: it is there,
// is a PNG when it says so, and has the size it declares.
async function checkImage(address, sizes, type) {
  const response = await fetch(address);
  assert.equal(response.status, 200, `${address} is not there`);
  assert.equal(type, 'image/png', `${address}: declared as ${type}`);
  const size = pngSize(Buffer.from(await response.arrayBuffer()));
  assert.ok(size, `${address} is no PNG`);
  assert.equal(size, sizes, `${address} is ${size}, declared as ${sizes}`);
}

// ---- Checks, each on a server of its own (an origin of its own).

// The manifest as the install dialog reads it: no error; the id it
// declares, not one made up from the start address; icons among them a
// maskable one, and screenshots for a narrow and a wide dialog, each
// there with the size and type it declares, and each screenshot as
// Chromium takes one (320 to 3840 pixels a side, the long side at most
// 2.3 times the short one, portrait on a phone, landscape on a computer).
async function manifestAsTheDialogReadsIt(browser, site) {
  const { server, url } = await serve(site);
  try {
    const { session } = await openSite(browser, url);
    const { errors, data, manifest } = await session.send('Page.getAppManifest');
    assert.ok(data, 'Chromium finds no manifest');
    assert.deepEqual(errors, [], 'the manifest has errors');
    const declared = JSON.parse(data);
    assert.ok(typeof declared.id === 'string' && declared.id, 'the manifest declares no id');
    assert.equal(manifest.id, new URL(declared.id, new URL(manifest.startUrl).origin).href, 'the id is not the declared one');

    assert.ok(declared.icons.some((icon) => (icon.purpose ?? 'any').split(' ').includes('maskable')), 'no maskable icon');
    for (const icon of declared.icons) await checkImage(new URL(icon.src, url).href, icon.sizes, icon.type);

    const FormFactors = { kNarrow: 'narrow', kWide: 'wide' };
    const shots = manifest.screenshots ?? [];
    assert.deepEqual(shots.map((shot) => FormFactors[shot.formFactor]).sort(), ['narrow', 'wide'], 'the screenshots\' form factors');
    for (const { image, formFactor, label } of shots) {
      await checkImage(image.url, image.sizes, image.type);
      assert.match(label ?? '', Japanese, `${image.url} has no Japanese label`);
      const [width, height] = image.sizes.split('x').map(Number);
      const [short, long] = [Math.min(width, height), Math.max(width, height)];
      assert.ok(short >= 320 && long <= 3840 && long <= 2.3 * short, `${image.url}: ${image.sizes} is no screenshot size`);
      assert.equal(height > width, formFactor === 'kNarrow', `${image.url}: ${image.sizes} for ${FormFactors[formFactor]}`);
    }
  } finally {
    server.close();
  }
}

// Chromium's own verdict, once the service worker has taken the page: the
// page can be installed, with no error.
async function installableWithNoError(browser, site) {
  const { server, url } = await serve(site);
  try {
    const { page, session } = await openSite(browser, url);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], `Chromium would not install the page: ${JSON.stringify(installabilityErrors)}`);
  } finally {
    server.close();
  }
}

// What a search engine shows under the page's title: a description, in
// Japanese.
async function describedForSearch(browser, site) {
  const { server, url } = await serve(site);
  try {
    const { page } = await openSite(browser, url);
    const descriptions = await page.$$eval('meta[name="description"]', (metas) => metas.map((meta) => meta.content));
    assert.equal(descriptions.length, 1, 'the page has no one description');
    assert.match(descriptions[0], Japanese, 'the description is not in Japanese');
  } finally {
    server.close();
  }
}

// The installed game opens with the network gone: once visited (and the
// install dialog's images shown once), its start address opens to the
// naming box, and the manifest and every file it names still come.
async function installedPageOpensOffline(browser, site) {
  let offline = false;
  const { server, url } = await serve(site, { offline: () => offline });
  try {
    const { page } = await openSite(browser, url);
    // The worker answers this page's fetches once it has taken it.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf-8'));
    const files = ['manifest.webmanifest', ...[...manifest.icons, ...manifest.screenshots].map((image) => image.src)];
    const fetchAll = () =>
      page.evaluate(
        (names) => Promise.all(names.map((name) => fetch(name).then((response) => `${name} ${response.status}`, () => `${name} failed`))),
        files,
      );
    assert.deepEqual(await fetchAll(), files.map((name) => `${name} 200`), 'online');
    offline = true;
    await page.goto(new URL(manifest.start_url, url).href);
    await waitFor(page, 'the naming box, offline', (state) => state.box?.kind === 'input');
    assert.deepEqual(await fetchAll(), files.map((name) => `${name} 200`), 'offline');
  } finally {
    server.close();
  }
}

async function main() {
  const site = process.argv[2];
  if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
    console.error('usage: node install-test.js SITE_FOLDER (a folder with the site\'s index.html)');
    process.exit(2);
  }
  const browser = await launch();
  const checks = { manifestAsTheDialogReadsIt, installableWithNoError, describedForSearch, installedPageOpensOffline };
  let failed = 0;
  try {
    failed = await runScenarios(checks, browser, site);
  } finally {
    await browser.close();
  }
  console.log(failed ? `${failed} failed` : 'all passed');
  process.exit(failed ? 1 : 0);
}

main();
