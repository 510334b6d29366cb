// The windows of a run and how it ends: windows the configuration lists, closing the last
// window, and the end of the session.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {xvfbAndPageServer} from '../support/file_fixture.mjs';
import {startExample} from '../support/shell_example.mjs';
import {sleep, waitFor} from '../support/waits.mjs';
import {requestClose, waitForWindow, windowsNamed} from '../support/x11.mjs';

const {xvfb, server} =
    xvfbAndPageServer({'/plain': '<!doctype html><title>Plain</title><p>plain</p>'});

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

test(
    'the configuration\'s windows come first, and only closing the last window ends the run',
    async () => {
      const example = startExample(xvfb.display, [
        `${server.origin}/plain`,
        '--title',
        'From setup',
        '--configured-window',
        'From configuration',
        '--listed-window',
        'Listed only',
      ]);
      try {
        const fromSetup = await waitForWindow(xvfb.display, 'From setup');
        const fromConfiguration = await waitForWindow(xvfb.display, 'From configuration');
        // A client's window ids grow in the order it creates its windows.
        assert.ok(Number(fromConfiguration) < Number(fromSetup));
        assert.deepEqual(await windowsNamed(xvfb.display, 'Listed only'), []);

        await requestClose(xvfb.display, fromSetup);
        await waitFor(
            async () =>
                ((await windowsNamed(xvfb.display, 'From setup')).length === 0 ? true : undefined),
            'the closed window to go');
        await sleep(1000);
        assert.ok(example.running(), 'the configured window keeps the run going');

        await requestClose(xvfb.display, fromConfiguration);
        assert.deepEqual(await example.exited(), {code: 0, signal: null});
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
