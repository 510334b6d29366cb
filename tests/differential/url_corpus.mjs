// A deterministic corpus of URL parser inputs: the web-platform-tests inputs, a few extra seeds
// for what that data covers thinly (file URLs, blob URLs, IDN, IPv6), and bounded random
// mutations of them at the text and at the byte level.

import {readFileSync} from 'node:fs';

// Mulberry32: small, fast, and the same sequence on every run for a given seed.
export function makeRandom(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const extraSeeds = [
  ['file:///C:/dir/file.txt', null],
  ['file://server/share/x', null],
  ['file://localhost/C|/x', null],
  ['C|/x', 'file://h/D:/y'],
  ['..', 'file:///C:/'],
  ['//C:/a', 'file://h/p'],
  ['\\\\server\\share', 'file:///'],
  ['blob:https://app.example:443/uuid', null],
  ['blob:ftp://host/x', null],
  ['blob:blob:https://a/', null],
  ['https://bücher.example/straße?q=ü#ä', null],
  ['http://[2001:db8::1]:8080/a/../b', null],
  ['ws://user:pass@[::ffff:1.2.3.4]/chat', null],
  ['https://app.tolvane.example/upload?items=1&x=%20#top', null],
  ['sc://opaque.host:99/p?q', null],
  ['mailto:someone@example.com', null],
];

const fragments = [
  '/',         '\\',    ':',        '@',      '?',      '#',      '%',       '.',      '..',
  '[',         ']',     ' ',        '\t',     '\n',     '0',      '9',       '255',    '256',
  '0x',        'a',     'Z',        '%2e',    '%2E%2e', '%41',    '%zz',     '%00',    '%ff',
  'xn--',      'ß',     'ñ',        '\u200d', '\u0000', '\ufffd', '\u3002',  '\uff0e', '😀',
  'localhost', ':80',   ':443',     ':65536', '//',     '/./',    '/../',    'C:',     'c|',
  'file:',     'http:', 'https://', 'blob:',  'sc:',    '::',     '1.2.3.4', '[::1]',  '^',
  '|',         '"',     '\'',       '<',      '`',      '{',      '\u00ad',
];

// Byte sequences that are not UTF-8: stray continuation, truncated lead, encoded surrogate,
// above U+10FFFF, overlong, and bytes that never occur.
const illFormedBytes = [
  [0x80], [0xc3], [0xe2, 0x82], [0xed, 0xa0, 0x80], [0xf4, 0x90, 0x80, 0x80], [0xc0, 0xaf], [0xff],
  [0xfe, 0xfe]
];

function pick(random, list) {
  return list[Math.floor(random() * list.length)];
}

function mutateText(random, text) {
  const chars = Array.from(text);
  const at = Math.floor(random() * (chars.length + 1));
  switch (Math.floor(random() * 5)) {
    case 0:  // insert
      chars.splice(at, 0, pick(random, fragments));
      break;
    case 1:  // delete a short range
      chars.splice(at, 1 + Math.floor(random() * 3));
      break;
    case 2:  // replace one code point
      chars.splice(at, 1, pick(random, fragments));
      break;
    case 3: {  // repeat a slice
      const end = Math.min(chars.length, at + 1 + Math.floor(random() * 6));
      chars.splice(at, 0, ...chars.slice(at, end));
      break;
    }
    default:  // change case
      if (at < chars.length) {
        const c = chars[at];
        chars[at] = c === c.toUpperCase() ? c.toLowerCase() : c.toUpperCase();
      }
  }
  return chars.join('');
}

function insertIllFormed(random, bytes) {
  const at = Math.floor(random() * (bytes.length + 1));
  return Buffer.concat(
      [bytes.subarray(0, at), Buffer.from(pick(random, illFormedBytes)), bytes.subarray(at)]);
}

// Returns [{input: Buffer, base: Buffer|null}], first every seed unchanged, then `count`
// mutants.
export function makeCorpus(wptPath, {seed = 20240601, count = 4000} = {}) {
  const random = makeRandom(seed);
  const wpt = JSON.parse(readFileSync(wptPath, 'utf8')).filter((c) => typeof c === 'object');
  const seeds = [...wpt.map((c) => [c.input, c.base]), ...extraSeeds];
  const bases = [...new Set(seeds.map(([, base]) => base).filter((b) => b !== null))];
  const encode = (text) => Buffer.from(text.toWellFormed(), 'utf8');
  const corpus = seeds.map(([input, base]) => ({
                             input: encode(input),
                             base: base === null ? null : encode(base),
                           }));
  for (let i = 0; i < count; ++i) {
    const [input, base] = pick(random, seeds);
    let text = input;
    const rounds = 1 + Math.floor(random() * 3);
    for (let r = 0; r < rounds; ++r) text = mutateText(random, text);
    let bytes = encode(text);
    if (random() < 0.15) bytes = insertIllFormed(random, bytes);
    const baseChoice = random();
    const chosenBase = baseChoice < 0.6 ? base : baseChoice < 0.8 ? null : pick(random, bases);
    corpus.push({input: bytes, base: chosenBase === null ? null : encode(chosenBase)});
  }
  return corpus;
}
