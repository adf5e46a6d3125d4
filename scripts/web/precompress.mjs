// Writes FILE.br (brotli, best) and FILE.gz (gzip -9) next to each file of a
// folder that compression makes smaller, for a host to send as they are
// (scripts/web/serve.mjs does).
//   node scripts/web/precompress.mjs DIR
import { readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const dir = process.argv[2];
for (const name of readdirSync(dir)) {
  const path = join(dir, name);
  if (/\.(br|gz)$/.test(name) || !statSync(path).isFile()) continue;
  const raw = readFileSync(path);
  const copies = [
    ['.br', brotliCompressSync(raw, { params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: raw.length } })],
    ['.gz', gzipSync(raw, { level: 9 })],
  ];
  for (const [suffix, packed] of copies) {
    // A copy that saves under 2 % is not worth the second file.
    if (packed.length < raw.length * 0.98) writeFileSync(path + suffix, packed);
    else rmSync(path + suffix, { force: true });
  }
}
