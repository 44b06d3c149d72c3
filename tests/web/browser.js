// Debian's Chromium, headless, as the tests and the bench start it: a
// profile of its own, no sandbox when run as root (CI's containers), and
// none of the browser's own traffic, which a closed network refuses.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

// `profile`: a folder of the caller's, kept when the browser closes, so a
// browser started again on it finds what the site kept; by default a
// folder of its own, removed on close.
async function launch({ profile: kept = null } = {}) {
  const profile = kept ?? fs.mkdtempSync(path.join(os.tmpdir(), 'potterinko-chromium-'));
  const args = [
    `--user-data-dir=${profile}`,
    '--disable-gpu',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--no-first-run',
    '--no-default-browser-check',
    '--font-render-hinting=none',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    if (!kept) fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

module.exports = { launch };
