// What a public audit makes of the site, for scripts/bench: Lighthouse (pinned
// by this folder's package-lock.json) in Debian's Chromium, headless, on the
// site served on 127.0.0.1 as the README asks of a web server, compressed
// with gzip (what any server offers; --brotli offers brotli first, as a
// server with it does). Mobile (a mid-range phone on a slow 4G network,
// simulated) and desktop; each category's score, the mobile largest
// contentful paint and what it was, and every audit that did not pass.
// Each figure is the median of several runs per preset (5, or --runs N);
// what did not pass, and the element, are the median performance run's.
//
//   node bench/web/lighthouse/audit.js SITE_FOLDER [--runs N] [--brotli]
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch } = require('../../../tests/web/browser');
const { serveCompressed } = require('./serve-compressed');

const Categories = ['performance', 'accessibility', 'best-practices', 'seo'];
const Targets = {
  mobile: { performance: 95, accessibility: 100, 'best-practices': 100, seo: 100 },
  desktop: { performance: 98, accessibility: 100, 'best-practices': 100, seo: 100 },
};
const LcpTargetMs = 2500;

const verdict = (met) => (met ? 'met' : 'MISSED');
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const score = (category) => Math.round(category.score * 100);

async function audit(lighthouse, config, url, port) {
  const result = await lighthouse(url, { port, logLevel: 'error', output: 'json', onlyCategories: Categories }, config);
  return result.lhr;
}

// The audits of a category that count and did not pass.
function faults(lhr, category) {
  return lhr.categories[category].auditRefs
    .filter((ref) => ref.weight > 0 && lhr.audits[ref.id].score !== null && lhr.audits[ref.id].score < 1)
    .map((ref) => `${ref.id} (${lhr.audits[ref.id].displayValue || lhr.audits[ref.id].score})`);
}

// What the largest contentful paint was, as the audit names the element.
function lcpElement(lhr) {
  const details = lhr.audits['largest-contentful-paint-element']?.details;
  const table = details?.items?.find((item) => item.type === 'table') ?? details;
  const node = table?.items?.[0]?.node;
  return node ? `${node.nodeLabel} (${node.selector})` : 'not named';
}

async function main() {
  const [site, ...options] = process.argv.slice(2);
  const runsAt = options.indexOf('--runs');
  const runs = runsAt < 0 ? 5 : Number(options[runsAt + 1]);
  const codings = options.includes('--brotli') ? ['br', 'gzip'] : ['gzip'];
  if (!site || !fs.existsSync(path.join(site, 'index.html')) || !(runs >= 1)) {
    console.error('usage: node bench/web/lighthouse/audit.js SITE_FOLDER [--runs N] [--brotli]');
    process.exit(2);
  }
  const { default: lighthouse, desktopConfig } = await import('lighthouse');
  const { server, url } = await serveCompressed(site, codings);
  const browser = await launch();
  try {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const { version } = require('lighthouse/package.json');
    console.log(`Lighthouse ${version} in ${await browser.version()}, headless, the site served on 127.0.0.1 with ` +
      `${codings.join(' or ')} (median of ${runs} runs per preset)`);
    for (const [preset, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
      const results = [];
      for (let i = 0; i < runs; ++i) results.push(await audit(lighthouse, config, url, port));
      const lhr = [...results].sort((a, b) => a.categories.performance.score - b.categories.performance.score)[
        results.length >> 1
      ];
      for (const category of Categories) {
        const spread = results.map((r) => score(r.categories[category]));
        const value = median(spread);
        const target = Targets[preset][category];
        const notes = faults(lhr, category);
        console.log(
          `${`lighthouse ${preset} ${category}`.padEnd(36)} ${String(value).padStart(10)}      >= ${target}  ` +
            `${verdict(value >= target)}  (runs: ${spread.join(', ')})` +
            (notes.length ? `; not passed: ${notes.join(', ')}` : ''),
        );
      }
      const metric = (id) => lhr.audits[id].displayValue;
      if (preset === 'mobile') {
        const lcps = results.map((r) => r.audits['largest-contentful-paint'].numericValue);
        const lcp = median(lcps);
        const all = lcps.map((value) => (value / 1000).toFixed(2));
        console.log(
          `${'lighthouse mobile LCP, s'.padEnd(36)} ${(lcp / 1000).toFixed(2).padStart(10)} s    <= ` +
            `${(LcpTargetMs / 1000).toFixed(1)} s  ${verdict(lcp <= LcpTargetMs)}  (runs: ${all.join(', ')}; ` +
            `the element: ${lcpElement(lhr)})`,
        );
      }
      console.log(
        `  ${preset}, for context: first contentful paint ${metric('first-contentful-paint')}, largest ` +
          `${metric('largest-contentful-paint')}, speed index ${metric('speed-index')}, total blocking time ` +
          `${metric('total-blocking-time')}, layout shift ${metric('cumulative-layout-shift')}`,
      );
    }
    // The simulated phone's times scale what this machine's processor took.
    const [load] = os.loadavg();
    console.log(`  (load average over the last minute: ${load.toFixed(2)}, on ${os.cpus().length} CPUs)`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
