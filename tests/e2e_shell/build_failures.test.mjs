// Window builds that fail, and what exists when they have: a missing engine after its dialog, a
// data: address before anything, a profile folder that cannot be created.
import assert from 'node:assert/strict';
import {existsSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import {xvfbAndPageServer} from '../support/file_fixture.mjs';
import {temporaryFolder} from '../support/program_env.mjs';
import {exampleIdentifier, startExample} from '../support/shell_example.mjs';
import {pressKey, waitForWindow, windowsNamed} from '../support/x11.mjs';

const fatalStatus = 70;

// The fatal report: a blank line, the thread and a place in the shell, then the failure text.
function assertSetupFailure(stderr, text) {
  const lines = stderr.split('\n');
  assert.equal(lines[0], '', stderr);
  assert.match(lines[1], /^thread 'main' failed at platform\/shell\/\S+:\d+:\d+:$/, stderr);
  assert.equal(lines[2], `Failed to setup app: error encountered during setup hook: ${text}`);
}

const {xvfb, server} =
    xvfbAndPageServer({'/plain': '<!doctype html><title>Plain</title><p>plain</p>'});

test(
    'without the engine a dialog says so, then the build fails with the runtime error',
    async () => {
      const example = startExample(
          xvfb.display, [`${server.origin}/plain`, '--title', 'Never shown'],
          {WEBKIT_EXEC_PATH: '/nonexistent'});
      try {
        // Usually shown within seconds; once, on a loaded machine, not within 30 s.
        const dialog = await waitForWindow(xvfb.display, 'Error', {timeoutMs: 90000});
        await pressKey(xvfb.display, dialog, 'Return');
        assert.deepEqual(await example.exited(), {code: fatalStatus, signal: null});
        assertSetupFailure(
            example.stderr(),
            'runtime error: Could not find the webview runtime, make sure it is installed');
        assert.ok(
            existsSync(join(example.dataHome, exampleIdentifier)), 'the profile folder exists');
        assert.deepEqual(await windowsNamed(xvfb.display, 'Never shown'), []);
      } finally {
        await example.stop();
      }
    });

test('a data: address is refused before any folder or window exists', async () => {
  for (const address of ['data:text/html,<p>hello</p>', 'DATA:,hello']) {
    const example = startExample(xvfb.display, [address]);
    try {
      assert.deepEqual(await example.exited(), {code: fatalStatus, signal: null}, address);
      assertSetupFailure(
          example.stderr(),
          'invalid window url: data addresses are not supported without the ' +
              'shell\'s optional PANEWAY_DATA_URLS build feature.');
      assert.ok(!existsSync(example.dataHome), 'no data folder was made');
    } finally {
      await example.stop();
    }
  }
});

test('a profile folder that cannot be created fails the build with the system error', async () => {
  // The data folder's parent is a file, so no folder can be made below it.
  const scratch = temporaryFolder('shell-e2e-file-');
  writeFileSync(join(scratch.path, 'a-file'), '');
  const example = startExample(
      xvfb.display, [`${server.origin}/plain`, '--title', 'No profile'],
      {XDG_DATA_HOME: join(scratch.path, 'a-file', 'data')});
  try {
    assert.deepEqual(await example.exited(), {code: fatalStatus, signal: null});
    assertSetupFailure(example.stderr(), 'Not a directory');
    assert.deepEqual(await windowsNamed(xvfb.display, 'No profile'), []);
  } finally {
    await example.stop();
    scratch.remove();
  }
});
