// A static server of one folder on 127.0.0.1, for the tests and the bench:
// each file with its type (.wasm as application/wasm) and, as any web
// server gives, an ETag, so that a browser asking again with it is answered
// 304 without the file.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.bmp': 'image/bmp',
  '.woff2': 'font/woff2',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8',
};

// Resolves with { server, url } once listening on a free port. While
// `offline(name)` is true for a path, that path answers 503, as a server
// that cannot be reached would leave the page without it. `answered(file,
// status)` hears of every answer: the bench counts what was sent.
function serve(folder, { offline = () => false, answered = () => {} } = {}) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, name.endsWith('/') ? `${name}index.html` : name);
    const unreachable = offline(name);
    const answer = (status, headers = {}, data = undefined) => {
      response.writeHead(status, headers);
      response.end(data);
      answered(file, status);
    };
    if (unreachable || !file.startsWith(root + path.sep)) {
      answer(unreachable ? 503 : 403);
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        answer(404);
        return;
      }
      const tag = `"${crypto.createHash('sha256').update(data).digest('hex').slice(0, 32)}"`;
      if (request.headers['if-none-match'] === tag) {
        answer(304, { ETag: tag });
        return;
      }
      answer(200, { 'Content-Type': Types[path.extname(file)] ?? 'application/octet-stream', ETag: tag }, data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

module.exports = { serve, Types };
