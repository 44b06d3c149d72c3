// Runs the window tests' program in headless Chromium and exits with its
// status. The program works the page itself (robot.js); what only the
// browser knows it asks of this driver, suspended until the answer comes
// (window-tests.js): the accessibility tree the browser gives screen
// readers, the pixels on screen, the face each text was drawn in.
//
//   node run-window-tests.js FOLDER [--dpr N] [--env NAME=VALUE]... [-- GTEST ARGUMENTS]
'use strict';

const { launch } = require('./browser');
const { serve } = require('./serve');

function options(argv) {
  const parsed = { folder: argv[0], dpr: 1, env: [], arguments: [] };
  for (let i = 1; i < argv.length; ++i) {
    if (argv[i] === '--dpr') parsed.dpr = Number(argv[++i]);
    else if (argv[i] === '--env') parsed.env.push(argv[++i]);
    else if (argv[i] === '--') {
      parsed.arguments = argv.slice(i + 1);
      break;
    }
  }
  return parsed;
}

// One node a line, "depth\trole\tname\tdescription", fields escaped; the
// containers that say nothing (generic, none) leave their children to
// their parent.
function lines(node, depth, out) {
  const quiet = ['generic', 'none', 'Ignored', 'LabelText', 'presentation', undefined].includes(node.role);
  if (!quiet) {
    const field = (text) => String(text ?? '').replace(/\\/g, '\\\\').replace(/\t/g, '\\t').replace(/\n/g, '\\n');
    out.push([depth, node.role, field(node.name), field(node.description)].join('\t'));
  }
  for (const child of node.children ?? []) lines(child, quiet ? depth : depth + 1, out);
  return out;
}

async function accessible(page, kind, id) {
  const selector = kind === 'window' ? `section[data-form="${id}"]` : `[data-control="${id}"]`;
  const element = await page.$(selector);
  if (!element) throw new Error(`no ${kind} ${id}`);
  const root = await page.accessibility.snapshot({ root: element, interestingOnly: false });
  if (kind === 'window') {
    // The window, and what its client area holds: the title bar belongs to
    // the page's frame, not to the program's controls.
    const client = await element.$('.client');
    const inside = await page.accessibility.snapshot({ root: client, interestingOnly: false });
    return lines({ role: root.role, name: root.name, description: root.description, children: [inside] }, 0, []).join('\n');
  }
  return lines(root, 0, []).join('\n');
}

// The element as the screen shows it, in device pixels: hex 0xAARRGGBB.
async function grab(page, kind, id, dpr) {
  const selector = kind === 'window' ? `section[data-form="${id}"] .client` : `[data-control="${id}"]`;
  const element = await page.$(selector);
  if (!element) throw new Error(`nothing to grab: ${selector}`);
  const box = await element.boundingBox();
  if (!box) throw new Error(`${selector} is not laid out`);
  const png = await page.screenshot({ clip: box, encoding: 'base64', captureBeyondViewport: true });
  // The page's own scale, where it scales the windows down to fit.
  const scale = await element.evaluate((shown) => shown.getBoundingClientRect().width / shown.offsetWidth);
  const pixels = await page.evaluate(async (data) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const rgba = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let hex = '';
    for (let i = 0; i < rgba.length; i += 4) {
      const argb = ((rgba[i + 3] << 24) | (rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]) >>> 0;
      hex += argb.toString(16).padStart(8, '0');
    }
    return { width: bitmap.width, height: bitmap.height, hex };
  }, png);
  return `${pixels.width} ${pixels.height} ${dpr * scale} ${pixels.hex}`;
}

// The face the control's text was drawn in: of the platform's fonts the
// browser used for its text (a text area's in its own shadow tree), the one
// that drew the most glyphs.
async function font(page, session, id) {
  const { root } = await session.send('DOM.getDocument', { depth: -1, pierce: true });
  const find = (node) => {
    const attributes = node.attributes ?? [];
    for (let i = 0; i < attributes.length; i += 2)
      if (attributes[i] === 'data-control' && attributes[i + 1] === String(id)) return node;
    for (const child of [...(node.children ?? []), ...(node.shadowRoots ?? [])]) {
      const found = find(child);
      if (found) return found;
    }
    return null;
  };
  const counts = new Map();
  const count = async (node) => {
    if (node.nodeType === 1) {
      const { fonts } = await session.send('CSS.getPlatformFontsForNode', { nodeId: node.nodeId });
      for (const f of fonts) counts.set(f.familyName, (counts.get(f.familyName) ?? 0) + f.glyphCount);
    }
    for (const child of [...(node.children ?? []), ...(node.shadowRoots ?? [])]) await count(child);
  };
  const control = find(root);
  if (control) await count(control);
  let best = '';
  for (const [family, glyphs] of counts) if (!best || glyphs > counts.get(best)) best = family;
  return best;
}

async function main() {
  const given = options(process.argv.slice(2));
  const { server, url } = await serve(given.folder);
  const browser = await launch();
  let status = 1;
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: given.dpr });
    const session = await page.target().createCDPSession();
    await session.send('DOM.enable');
    await session.send('CSS.enable');
    await page.exposeFunction('potterinkoDriver', async (request) => {
      const [what, kind, id] = request.split(' ');
      if (what === 'ax') return accessible(page, kind, id);
      if (what === 'grab') return grab(page, kind, id, given.dpr);
      if (what === 'font') return font(page, session, kind);
      throw new Error(`unknown request ${request}`);
    });
    page.on('console', (message) => console.log(message.text()));
    page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
    const query = new URLSearchParams();
    for (const argument of given.arguments) query.append('arg', argument);
    for (const setting of given.env) query.append('env', setting);
    await page.goto(`${url}window-tests.html?${query}`);
    await page.waitForFunction(() => globalThis.potterinkoExit !== undefined, { timeout: 0, polling: 200 });
    status = await page.evaluate(() => globalThis.potterinkoExit);
  } finally {
    await browser.close();
    server.close();
  }
  process.exit(status);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
