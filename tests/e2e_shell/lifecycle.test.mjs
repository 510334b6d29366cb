// How a run ends: closing the last window, and the end of the session.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {requestClose, startExample, startWebServer, startXvfb, waitForWindow} from './harness.mjs';

let xvfb;
let server;
before(async () => {
  xvfb = await startXvfb();
  server = await startWebServer({'/plain': '<!doctype html><title>Plain</title><p>plain</p>'});
});
after(async () => {
  await server?.stop();
  await xvfb?.stop();
});

test('closing the last window ends the process with status 0', async () => {
  const example = startExample(xvfb.display, [`${server.origin}/plain`, '--title', 'Close me']);
  try {
    const id = await waitForWindow(xvfb.display, 'Close me');
    await example.waitForLine(`page-load finished ${server.origin}/plain`);
    await requestClose(xvfb.display, id);
    assert.deepEqual(await example.exited(), {code: 0, signal: null});
    assert.equal(example.stderr(), '');
  } finally {
    await example.stop();
  }
});

test('the end of the session ends the process with status 0 at once', async () => {
  for (const signal of ['SIGTERM', 'SIGHUP']) {
    const example = startExample(xvfb.display, [`${server.origin}/plain`, '--title', signal]);
    try {
      await waitForWindow(xvfb.display, signal);
      await example.waitForLine(`page-load finished ${server.origin}/plain`);
      example.signal(signal);
      assert.deepEqual(await example.exited(), {code: 0, signal: null}, signal);
    } finally {
      await example.stop();
    }
  }
});
