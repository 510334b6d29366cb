// Permission requests that the hook leaves to the default handling ask the user in the window:
// Allow and Block are remembered by origin and kind in the profile folder, also for the next run;
// Escape blocks once; a corrupt file of answers is replaced, with one warning.
import assert from 'node:assert/strict';
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import {xvfbAndPageServer} from '../support/file_fixture.mjs';
import {temporaryFolder} from '../support/program_env.mjs';
import {exampleIdentifier, startExample} from '../support/shell_example.mjs';
import {sleep} from '../support/waits.mjs';

import {exampleWindow, pressUntil} from './view_input.mjs';

const title = 'Permission prompt';

// Asks for the devices its query names when it loads and again at each press of "n", and reports
// each round's outcome.
const pages = {
  '/ask': `<!doctype html><title>Ask</title><p>asks for devices</p>
    <script>
      const wanted = new URLSearchParams(location.search);
      let round = 0;
      const ask = () => {
        const asked = ++round;
        navigator.mediaDevices
            .getUserMedia({audio: wanted.has('audio'), video: wanted.has('video')})
            .then(() => 'granted', (error) => error.name)
            .then((outcome) => fetch('/report?' + new URLSearchParams(
                {devices: location.search.slice(1), round: asked, outcome})));
      };
      addEventListener('keydown', (event) => {
        if (event.key !== 'n') return;
        fetch('/report?asking=' + (round + 1));
        ask();
      });
      ask();
    </script>`,
};

const {xvfb, server} = xvfbAndPageServer(pages);

// A home whose data folder outlives one run of the example.
function sharedHome(t) {
  const folder = temporaryFolder('permission-home-');
  t.after(() => folder.remove());
  const data = join(folder.path, 'data');
  return {
    env: {XDG_DATA_HOME: data, PANEWAY_AUTOMATION: 'mock-capture'},
    store: join(data, exampleIdentifier, 'permissions'),
  };
}

function outcome(devices, round) {
  return server.requests
      .find(
          (r) => r.path === '/report' && r.params.get('devices') === devices &&
              r.params.get('round') === String(round))
      ?.params.get('outcome');
}

function asking(round) {
  return server.requests.find(
      (r) => r.path === '/report' && r.params.get('asking') === String(round));
}

async function run(home, devices, body) {
  const example =
      startExample(xvfb.display, [`${server.origin}/ask?${devices}`, '--title', title], home.env);
  try {
    const id = await exampleWindow(xvfb.display, title);
    await body(example, id);
  } finally {
    await example.stop();
  }
}

test('Allow and Block are remembered by origin and kind, also for the next run', async (t) => {
  server.requests.length = 0;
  const home = sharedHome(t);
  await run(home, 'audio', async (example, id) => {
    assert.equal(await pressUntil(xvfb.display, id, 'alt+a', () => outcome('audio', 1)), 'granted');
    assert.ok(example.lines.includes(`permission microphone ${server.origin}/ask?audio default`));
  });
  await run(home, 'audio&video', async (example, id) => {
    assert.equal(
        await pressUntil(xvfb.display, id, 'alt+b', () => outcome('audio&video', 1)),
        'NotAllowedError');
  });
  assert.equal(
      readFileSync(home.store, 'utf8'),
      `paneway-permissions 1\nallow microphone ${server.origin}\n` +
          `block camera-and-microphone ${server.origin}\n`);

  server.requests.length = 0;
  for (const [devices, expected] of [['audio', 'granted'], ['audio&video', 'NotAllowedError']]) {
    // No key this time: the remembered answer decides.
    await run(home, devices, async () => {
      const report =
          await server.waitForRequest('/report', (params) => params.get('devices') === devices);
      assert.equal(report.params.get('outcome'), expected, devices);
    });
  }
});

test('Escape blocks once and asks again the next time', async (t) => {
  server.requests.length = 0;
  const home = sharedHome(t);
  await run(home, 'video', async (example, id) => {
    assert.equal(
        await pressUntil(xvfb.display, id, 'Escape', () => outcome('video', 1)), 'NotAllowedError');
    // The page asks again; only a prompt, answered Allow, can grant it now.
    await pressUntil(xvfb.display, id, 'n', () => asking(2));
    assert.equal(await pressUntil(xvfb.display, id, 'alt+a', () => outcome('video', 2)), 'granted');
  });
  assert.equal(
      readFileSync(home.store, 'utf8'), `paneway-permissions 1\nallow camera ${server.origin}\n`);
});

test('a corrupt file of answers is ignored with one warning and rewritten', async (t) => {
  server.requests.length = 0;
  const home = sharedHome(t);
  mkdirSync(join(home.store, '..'), {recursive: true});
  writeFileSync(home.store, '\u0000\u00ffnot the answers\n');
  await run(home, 'audio', async (example, id) => {
    assert.equal(await pressUntil(xvfb.display, id, 'alt+a', () => outcome('audio', 1)), 'granted');
    await sleep(200);
    assert.ok(example.running(), 'the example still runs');
    const warnings = example.stderr().split('\n').filter((line) => line.includes(home.store));
    assert.equal(warnings.length, 1, example.stderr());
    assert.match(warnings[0], /ignoring the remembered permissions/);
  });
  assert.equal(
      readFileSync(home.store, 'utf8'),
      `paneway-permissions 1\nallow microphone ${server.origin}\n`);
});
