// One running instance per profile: a second start on the profile hands over to the running one,
// or stops before it touches the folder when it cannot.
import assert from 'node:assert/strict';
import {mkdirSync, readdirSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import {xvfbAndPageServer} from '../support/file_fixture.mjs';
import {startProcess, stopProcess} from '../support/processes.mjs';
import {exampleHome, exampleIdentifier, startExample} from '../support/shell_example.mjs';
import {waitFor} from '../support/waits.mjs';
import {focusedWindow, focusWindow, waitForWindow, windowsNamed} from '../support/x11.mjs';

const {xvfb, server} =
    xvfbAndPageServer({'/plain': '<!doctype html><title>Plain</title><p>plain</p>'});

test('a second start on the profile brings the first to the front and ends with 0', async () => {
  const home = exampleHome();
  const first =
      startExample(xvfb.display, [`${server.origin}/plain`, '--title', 'First'], {}, {home});
  const other = startExample(
      xvfb.display,
      [`${server.origin}/plain`, '--title', 'Elsewhere', '--identifier', 'org.paneway.elsewhere']);
  try {
    const firstWindow = await waitForWindow(xvfb.display, 'First');
    await first.waitForLine(`page-load finished ${server.origin}/plain`);
    const otherWindow = await waitForWindow(xvfb.display, 'Elsewhere');
    await focusWindow(xvfb.display, otherWindow);
    assert.equal(await focusedWindow(xvfb.display), otherWindow);

    const second =
        startExample(xvfb.display, [`${server.origin}/plain`, '--title', 'Second'], {}, {home});
    try {
      assert.deepEqual(await second.exited(), {code: 0, signal: null});
      assert.equal(second.stderr(), '');
      assert.deepEqual(second.lines, [], 'the second start loaded no page');
    } finally {
      await second.stop();
    }
    await waitFor(
        async () => ((await focusedWindow(xvfb.display)) === firstWindow ? true : undefined),
        'the first instance\'s window to have the focus');
    assert.deepEqual(await windowsNamed(xvfb.display, 'Second'), []);
    assert.ok(first.running(), 'the first instance runs on');
  } finally {
    await other.stop();
    await first.stop();
    home.remove();
  }
});

test('a second start that cannot hand over stops before it touches the profile', async () => {
  const home = exampleHome();
  const profile = join(home.path, 'data', exampleIdentifier);
  mkdirSync(profile, {recursive: true});
  // Holds the instance lock as a running instance would, without listening for a hand-over.
  const holder = startProcess(
      'flock', ['--no-fork', join(profile, 'instance.lock'), 'sh', '-c', 'echo locked; sleep 120'],
      {env: {PATH: process.env.PATH}});
  try {
    await waitFor(() => (holder.output().stdout.includes('locked') ? true : undefined), 'the lock');
    const second = startExample(xvfb.display, [`${server.origin}/plain`], {}, {home});
    try {
      const ended = await second.exited();
      assert.equal(ended.signal, null);
      assert.notEqual(ended.code, 0);
      assert.match(
          second.stderr(),
          new RegExp(
              `the profile folder ${profile.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')} ` +
              'is in use by another running instance'));
      assert.deepEqual(readdirSync(profile), ['instance.lock'], 'nothing was written beside it');
    } finally {
      await second.stop();
    }
  } finally {
    await stopProcess(holder);
    home.remove();
  }
});
