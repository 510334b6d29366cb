// Our URL parser against Node's built-in WHATWG URL on a generated corpus: the web-platform-tests
// inputs and a few thousand deterministic mutations of them, ill-formed UTF-8 included. Both must
// agree on failure, href and origin, except where a rule of known_differences.mjs explains why
// our result differs and checks it.

import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import test from 'node:test';

import {explain, knownDifferences} from './known_differences.mjs';
import {makeCorpus} from './url_corpus.mjs';

const probePath = process.env.URL_PROBE;
const wptPath = process.env.URL_WPT_DATA;

function runProbe(corpus) {
  const request =
      corpus
          .map(
              (c) => JSON.stringify(
                  {input: c.input.toString('hex'), base: c.base?.toString('hex') ?? null}))
          .join('\n');
  const result =
      spawnSync(probePath, {input: request + '\n', maxBuffer: 1 << 28, timeout: 120_000});
  assert.equal(result.status, 0, `url_probe failed: ${result.stderr}`);
  return result.stdout.toString().trim().split('\n').map((line) => JSON.parse(line));
}

// Node reads the bytes as the Encoding Standard's UTF-8 decoder does (keeping a leading BOM, which
// is part of the input), the same scalar values that our parser sees.
const decoder = new TextDecoder('utf-8', {ignoreBOM: true});

function parseWithNode(input, base) {
  try {
    const u = base === undefined ? new URL(input) : new URL(input, base);
    const {
      href,
      origin,
      protocol,
      username,
      password,
      host,
      hostname,
      port,
      pathname,
      search,
      hash
    } = u;
    return {
      href,
      origin,
      protocol,
      username,
      password,
      host,
      hostname,
      port,
      pathname,
      search,
      hash
    };
  } catch {
    return {failure: true};
  }
}

const agree = (node, ours) => node.failure ? ours.failure !== undefined :
                                             node.href === ours.href && node.origin === ours.origin;

test('href and origin agree with Node on the generated corpus', {timeout: 240_000}, (t) => {
  assert.ok(probePath && wptPath, 'URL_PROBE and URL_WPT_DATA must be set');
  const corpus = makeCorpus(wptPath, {seed: 20240601, count: 4000});
  const answers = runProbe(corpus);
  assert.equal(answers.length, corpus.length);

  const explained = new Map(knownDifferences.map((rule) => [rule.name, 0]));
  const unexplained = [];
  corpus.forEach((c, i) => {
    const ours = answers[i];
    assert.equal(ours.error, undefined, `probe rejected line ${i}: ${ours.error}`);
    const input = decoder.decode(c.input);
    const base = c.base === null ? undefined : decoder.decode(c.base);
    const node = parseWithNode(input, base);
    if (agree(node, ours)) return;
    const rule = explain({input, base, node, ours});
    if (rule) {
      explained.set(rule.name, explained.get(rule.name) + 1);
    } else {
      unexplained.push({
        input,
        base,
        node: node.failure ? 'failure' : node.href,
        nodeOrigin: node.origin,
        ours: ours.failure ?? ours.href,
        oursOrigin: ours.origin
      });
    }
  });
  for (const rule of knownDifferences) {
    t.diagnostic(`${explained.get(rule.name)} x ${rule.name}: ${rule.why}`);
  }
  assert.deepEqual(unexplained.slice(0, 10), [], `${unexplained.length} unexplained differences`);
});
