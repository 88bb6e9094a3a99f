// A static server for a built site on 127.0.0.1, with the cross-origin isolation headers that threads
// need; it records what it sent, for the transfer sizes of a visit.
import {createReadStream, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize, sep} from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.txt': 'text/plain',
  '.data': 'application/octet-stream', '.wav': 'audio/wav',
};

// Serves root at 127.0.0.1:port (0: any free port); resolves to {url, sent, close}. sent lists
// {path, bytes} of every file served.
export function Serve(root, port = 0) {
  const sent = [];
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let file = normalize(join(root, path));
    if (!file.startsWith(normalize(root + sep)) && file !== normalize(root)) {
      res.writeHead(403).end();
      return;
    }
    let stat;
    try {
      stat = statSync(file);
      if (stat.isDirectory()) {
        file = join(file, 'index.html');
        stat = statSync(file);
      }
    } catch {
      res.writeHead(404, {'Cross-Origin-Resource-Policy': 'same-origin'}).end('not found');
      return;
    }
    // Revalidations (the offline worker checks every file) cost a header, not the file again.
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const isolation = {
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin',
    };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, {ETag: etag, ...isolation}).end();
      sent.push({path, file, bytes: 0});
      return;
    }
    res.writeHead(200, {
      ETag: etag,
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      'Content-Length': stat.size,
      ...isolation,
      'Cache-Control': 'no-cache',
    });
    sent.push({path, file, bytes: stat.size});
    if (req.method === 'HEAD') res.end();
    else createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        sent,
        close: () =>
          new Promise((done) => {
            server.close(done);
            server.closeAllConnections();
          }),
      });
    });
  });
}

if (process.argv[1] && import.meta.url.endsWith(process.argv[1].split(sep).pop())) {
  const [root, port = '8080'] = process.argv.slice(2);
  Serve(root, Number(port)).then((s) => console.log(`Colour Meadow at ${s.url}`));
}
