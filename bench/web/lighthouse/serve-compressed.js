// The site as the README asks a web server to give it out: each file with
// its type, text, the program, the manifest and the bitmaps compressed
// (with the first of the encodings offered that the browser takes), the
// faces' files kept for a year (their names carry a hash of their bytes),
// everything else asked for again each time. On 127.0.0.1, for the bench's
// audit.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

// The tests' server's types, and the folder's LICENSE as text.
const Types = { ...require('../../../tests/web/serve').Types, '': 'text/plain; charset=utf-8' };

// The faces and the icons are compressed already.
const Compressed = new Set(['.html', '.js', '.css', '.wasm', '.webmanifest', '.bmp', '.txt', '']);

// Each encoding at its best, as a site packed ahead has it.
const Encoders = {
  br: (data) => zlib.brotliCompressSync(data, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }),
  gzip: (data) => zlib.gzipSync(data, { level: 9 }),
};

// Resolves with { server, url } once listening on a free port. Every file
// is compressed before the first request, so that no answer waits on it.
// `codings`: the encodings offered ('br', 'gzip'), best first.
function serveCompressed(folder, codings) {
  const root = fs.realpathSync(folder);
  const files = new Map();
  for (const entry of fs.readdirSync(root, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile()) continue;
    const file = path.join(entry.parentPath ?? entry.path, entry.name);
    const data = fs.readFileSync(file);
    const tag = crypto.createHash('sha256').update(data).digest('hex').slice(0, 32);
    const bodies = { identity: data };
    if (Compressed.has(path.extname(file))) for (const coding of codings) bodies[coding] = Encoders[coding](data);
    files.set(file, { tag, bodies });
  }
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, name.endsWith('/') ? `${name}index.html` : name);
    if (!files.has(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    const { tag, bodies } = files.get(file);
    const accepted = (request.headers['accept-encoding'] ?? '').split(',').map((coding) => coding.split(';')[0].trim());
    const encoding = codings.find((coding) => bodies[coding] && accepted.includes(coding)) ?? 'identity';
    const headers = {
      'Content-Type': Types[path.extname(file)] ?? 'application/octet-stream',
      'Cache-Control': name.startsWith('/fonts/') && name.endsWith('.woff2') ? 'max-age=31536000, immutable' : 'no-cache',
      ETag: `"${tag}-${encoding}"`,
      Vary: 'Accept-Encoding',
    };
    if (encoding !== 'identity') headers['Content-Encoding'] = encoding;
    if (request.headers['if-none-match'] === headers.ETag) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : bodies[encoding]);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

module.exports = { serveCompressed };
