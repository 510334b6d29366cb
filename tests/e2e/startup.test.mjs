// Start-up of real builds for other addresses: the failures that stop the program before its
// window exists, with their exact reports, and the addresses that pass.
import assert from 'node:assert/strict';
import {existsSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import {requiredEnv} from '../support/required_env.mjs';
import {watchRootWindow} from '../support/root_watch.mjs';

import {openSession} from './support/session.mjs';

const builds = JSON.parse(readFileSync(requiredEnv('TOLVANE_E2E_STARTUP_PROGRAMS'), 'utf8'));

// The fatal-error report: a blank line, the thread and the place, the failure text.
const report = (file, text) =>
    new RegExp(`^\\nthread 'main' failed at ${file}:\\d+:\\d+:\\n${escapeRegExp(text)}\\n$`);
const escapeRegExp = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

async function runToFailure(t, build, env = {}) {
  const session = await openSession(t, {binary: builds[build], startProgram: false});
  const watch = await watchRootWindow(session.display);
  const program = session.start(env);
  const exit = await session.exit();
  return {session, exit, stderr: program.output().stderr, windows: await watch.stop()};
}

test(
    'stops before any window when the address does not parse, naming the error kind', async (t) => {
      const cases = [
        ['relative', 'RelativeUrlWithoutBase'],
        ['empty_host', 'EmptyHost'],
        ['invalid_port', 'InvalidPort'],
        ['invalid_ipv4', 'InvalidIpv4Address'],
        ['invalid_ipv6', 'InvalidIpv6Address'],
        ['invalid_domain_character', 'InvalidDomainCharacter'],
        ['idna', 'IdnaError'],
      ];
      for (const [build, kind] of cases) {
        await t.test(build, async (t) => {
          const {session, exit, stderr, windows} = await runToFailure(t, build);
          assert.match(
              stderr,
              report('src/lib.cpp', `TOLVANE_APP_URL must be a valid absolute URL: ${kind}`));
          assert.notEqual(exit.code, 0);
          assert.equal(exit.signal, null);
          assert.deepEqual(windows.created, [], 'no window is created, not even an unmapped one');
          assert.equal(existsSync(session.dataHome), false, 'no profile folder');
        });
      }
    });

test('refuses a data: address when it creates the window, before any folder or window', async (t) => {
  const {session, exit, stderr, windows} = await runToFailure(t, 'data');
  assert.match(
      stderr,
      report(
          'platform/shell/[^:]+',
          'Failed to setup app: error encountered during setup hook: ' +
              'invalid window url: data addresses are not supported without the shell\'s optional PANEWAY_DATA_URLS build feature.'));
  assert.notEqual(exit.code, 0);
  assert.deepEqual(windows.mapped, []);
  assert.equal(existsSync(session.dataHome), false);
});

test('stops with the system\'s text when the profile folder cannot be created', async (t) => {
  const session = await openSession(t, {binary: builds.spaced, startProgram: false});
  const notAFolder = join(session.root, 'plain-file');
  writeFileSync(notAFolder, '');
  const watch = await watchRootWindow(session.display);
  const program = session.start({XDG_DATA_HOME: notAFolder});
  const exit = await session.exit();
  assert.match(
      program.output().stderr,
      report(
          'platform/shell/[^:]+',
          'Failed to setup app: error encountered during setup hook: Not a directory'));
  assert.notEqual(exit.code, 0);
  assert.deepEqual((await watch.stop()).mapped, []);
});

test('removes blanks, tabs and line breaks around and inside the address', async (t) => {
  const session = await openSession(t, {binary: builds.spaced, port: builds.ports.spaced});
  const page = await session.report(() => true);
  assert.equal(page.url, `http://127.0.0.1:${builds.ports.spaced}/plain.html`);
  assert.equal(page.installed, true);
});

test(
    'opens its window on a file: address, whose opaque origin never gets the script', async (t) => {
      const session =
          await openSession(t, {binary: builds.file_page, port: builds.ports.file_page});
      const page = await session.report(() => true);
      assert.match(page.url, /^file:\/\/.*\/opaque_page\.html$/);
      assert.equal(page.installed, false);
      assert.equal(page.cameraButtons, 0);
      assert.deepEqual((await session.windows()).map((w) => w.title), ['Tolvane']);
    });

// The engine cannot load an address of an unknown scheme, so the view keeps no document at all;
// the file: address above is where an opaque origin's page is seen without the script.
test(
    'reads "localhost:<port>" as an address of scheme localhost and opens its window',
    async (t) => {
      const session = await openSession(t, {binary: builds.scheme_like_host});
      await session.waitForWindows({matches: (w) => w.title === 'Tolvane'});
      assert.equal(session.program.exitCode, null, 'the program runs its loop');
      session.program.kill('SIGTERM');
      assert.deepEqual(await session.exit(), {code: 0, signal: null});
      assert.doesNotMatch(session.program.output().stderr, /failed at/);
    });

test('stops with status 70 and the loop\'s reason when no display can be opened', async (t) => {
  const {session, exit, stderr} = await runToFailure(t, 'spaced', {DISPLAY: undefined});
  assert.match(
      stderr,
      report(
          'src/lib.cpp',
          'error while running the application: cannot start the event loop: ' +
              'no display could be opened'));
  assert.deepEqual(exit, {code: 70, signal: null});
  assert.equal(existsSync(session.dataHome), false);
});

test('starts on an address of the highest port', async (t) => {
  const session = await openSession(t, {binary: builds.top_port});
  await session.waitForWindows({matches: (w) => w.title === 'Tolvane'});
  assert.equal(session.program.exitCode, null, 'the program runs its loop');
  session.program.kill('SIGTERM');
  assert.deepEqual(await session.exit(), {code: 0, signal: null});
  assert.doesNotMatch(session.program.output().stderr, /failed at/);
});
