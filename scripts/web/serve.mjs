// A static server for build-web/ as a host should serve it: each file in the
// smallest encoding the browser accepts from the precompressed copies next to
// it (.br, .gz, made by scripts/web/precompress.mjs), with validators so a
// revalidation costs a 304, and only paths inside the folder.
//
//   node scripts/web/serve.mjs DIR [PORT]     (scripts/web.sh --serve)
// The web test imports serve() and reads what was sent from server.sent.
import { createReadStream, existsSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
                '.wasm': 'application/wasm', '.json': 'application/json',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png',
                '.data': 'application/octet-stream' };
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

function isFile(path) {
  return existsSync(path) && statSync(path).isFile();
}

// cacheControl: what the responses say about caching ('no-cache' asks the
// browser to revalidate each time, as the build's names carry no version).
export function serve(root, { port = 0, host = '127.0.0.1', cacheControl = 'no-cache' } = {}) {
  root = resolve(root);
  const sent = [];
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    const file = resolve(root, '.' + (path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(root + '/') || !isFile(file) || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(404).end();
      return;
    }
    const accepted = String(req.headers['accept-encoding'] || '');
    let body = file;
    let encoding = null;
    for (const [name, suffix] of ENCODINGS) {
      if (new RegExp(`\\b${name}\\b`).test(accepted) && isFile(file + suffix)) {
        body = file + suffix;
        encoding = name;
        break;
      }
    }
    const stat = statSync(body);
    const tag = `"${statSync(file).mtimeMs.toString(36)}-${stat.size.toString(36)}-${encoding || 'id'}"`;
    const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                      'Cache-Control': cacheControl, 'ETag': tag, 'Vary': 'Accept-Encoding',
                      'Last-Modified': statSync(file).mtime.toUTCString() };
    if (encoding) headers['Content-Encoding'] = encoding;
    const since = Date.parse(req.headers['if-modified-since'] || '');
    const fresh = req.headers['if-none-match'] ? req.headers['if-none-match'] === tag
      : !Number.isNaN(since) && Math.floor(statSync(file).mtimeMs / 1000) * 1000 <= since;
    if (fresh) {
      sent.push({ path, status: 304, bytes: 0, encoding });
      res.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = stat.size;
    sent.push({ path, status: 200, bytes: req.method === 'GET' ? stat.size : 0, encoding });
    res.writeHead(200, headers);
    if (req.method === 'HEAD') res.end();
    else createReadStream(body).pipe(res);
  });
  server.sent = sent;
  return new Promise((ok) => server.listen(port, host, () => ok(server)));
}

if (import.meta.url === pathToFileURL(process.argv[1] || '').href) {
  const dir = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] || 8080);
  serve(dir, { port }).then(() => console.log(`web: serving ${dir} on http://127.0.0.1:${port}/`));
}
