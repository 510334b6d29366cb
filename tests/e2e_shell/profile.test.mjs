// What the profile keeps between runs, and that one profile has one running instance: cookies
// that carry an expiry outlive every way a run ends, session cookies do not; a second start on
// the profile hands over to the running one or stops before it touches the folder.
import assert from 'node:assert/strict';
import {mkdirSync, readdirSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import {xvfbAndPageServer} from '../support/file_fixture.mjs';
import {startProcess, stopProcess} from '../support/processes.mjs';
import {exampleHome, exampleIdentifier, startExample} from '../support/shell_example.mjs';
import {waitFor} from '../support/waits.mjs';
import {focusedWindow, focusWindow, requestClose, waitForWindow, windowsNamed} from '../support/x11.mjs';

const day = 24 * 60 * 60;
const pages = {
  // Two cookies from the response and two from the script, one of each kind with an expiry;
  // then a request that shows which of them the engine sends.
  '/set': (request, response) => {
    response.writeHead(200, {
      'Content-Type': 'text/html; charset=utf-8',
      'Set-Cookie': [`header_kept=1; Max-Age=${day}; Path=/`, 'header_session=1; Path=/'],
    });
    response.end(`<!doctype html><title>Set</title><script>
      document.cookie = 'script_kept=1; max-age=${day}; path=/';
      document.cookie = 'script_session=1; path=/';
      fetch('/cookies?run=set');
    </script>`);
  },
  '/check': '<!doctype html><title>Check</title><script>fetch("/cookies?run=check")</script>',
  '/plain': '<!doctype html><title>Plain</title><p>plain</p>',
};

const {xvfb, server} = xvfbAndPageServer(pages);

const cookieNames = (headers) => (headers.cookie ?? '')
                                     .split(';')
                                     .map((pair) => pair.trim().split('=')[0])
                                     .filter(Boolean)
                                     .sort();

test('cookies with an expiry outlive every way a run ends; session cookies do not', async (t) => {
  const endings = {
    'window closed': async (example) => {
      await requestClose(xvfb.display, await waitForWindow(xvfb.display, 'Paneway example'));
    },
    'SIGTERM': async (example) => example.signal('SIGTERM'),
    'SIGHUP': async (example) => example.signal('SIGHUP'),
    'SIGKILL': async (example) => example.signal('SIGKILL'),
  };
  for (const [ending, end] of Object.entries(endings)) {
    await t.test(ending, async () => {
      const home = exampleHome();
      try {
        server.requests.length = 0;
        const first = startExample(xvfb.display, [`${server.origin}/set`], {}, {home});
        try {
          // Once the engine sends all four, its network process holds them.
          const set = await server.waitForRequest(
              '/cookies',
              (params, headers) =>
                  params.get('run') === 'set' && cookieNames(headers).length === 4);
          assert.deepEqual(
              cookieNames(set.headers),
              ['header_kept', 'header_session', 'script_kept', 'script_session']);
          await end(first);
          const ended = await first.exited();
          assert.deepEqual(
              ended,
              ending === 'SIGKILL' ? {code: null, signal: 'SIGKILL'} : {code: 0, signal: null});
        } finally {
          await first.stop();
        }

        const second = startExample(xvfb.display, [`${server.origin}/check`], {}, {home});
        try {
          const check =
              await server.waitForRequest('/cookies', (params) => params.get('run') === 'check');
          assert.deepEqual(cookieNames(check.headers), ['header_kept', 'script_kept']);
        } finally {
          await second.stop();
        }
      } finally {
        home.remove();
      }
    });
  }
});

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
