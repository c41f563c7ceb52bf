// Serves a site folder on 127.0.0.1 at a free port: the folder's own files
// only, anything else is 404. Shared by the browser test and the bench.
// With {gzip: true} it compresses every answer, as many hosts do.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};

export function serveSite(site, {gzip = false} = {}) {
  const packed = new Map();  // file -> its gzip form, made once
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://127.0.0.1').pathname.replace(/^\/$/, '/index.html');
    const file = path.join(site, path.normalize(decodeURIComponent(name)));
    if (!file.startsWith(site + path.sep)) {
      response.writeHead(404).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const headers = {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'};
      if (gzip) {
        if (!packed.has(file)) packed.set(file, zlib.gzipSync(data, {level: 6}));
        data = packed.get(file);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = data.length;
      response.writeHead(200, headers);
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}
