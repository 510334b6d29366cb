// Writes one seed file per web-platform-tests URL case into a fresh directory: the input alone,
// or the base, a line break and the input, as the fuzz target reads them.
// Usage: node make_seed_corpus.mjs <urltestdata.json> <seed dir> <work dir>

import {mkdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

const [wptPath, seedDir, workDir] = process.argv.slice(2);
const cases = JSON.parse(readFileSync(wptPath, 'utf8')).filter((c) => typeof c === 'object');
for (const dir of [seedDir, workDir]) {
  rmSync(dir, {recursive: true, force: true});
  mkdirSync(dir, {recursive: true});
}
cases.forEach(({input, base}, i) => {
  const text = base === null ? input : `${base}\n${input}`;
  writeFileSync(join(seedDir, `case-${i}`), Buffer.from(text.toWellFormed(), 'utf8'));
});
console.log(`wrote ${cases.length} seeds to ${seedDir}`);
