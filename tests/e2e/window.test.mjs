// The program's window and its life: one window of the right title and size, the profile folder,
// and the two ways the process ends normally.
import assert from 'node:assert/strict';
import {mkdirSync, readdirSync, readFileSync, statSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import {requiredEnv} from '../support/required_env.mjs';
import {requestClose, screenshot} from '../support/x11.mjs';

import {openSession} from './support/session.mjs';

const binary = requiredEnv('TOLVANE_E2E_APP');
const port = Number(requiredEnv('TOLVANE_E2E_PORT'));
const outputDir = requiredEnv('TOLVANE_E2E_OUTPUT_DIR');
// The identifier every build shares, as the build derived it from the maker's address.
const identifier = readFileSync(requiredEnv('TOLVANE_E2E_IDENTIFIER_HEADER'), 'utf8')
                       .match(/app_identifier = "([^"]+)"/)[1];

const shape = ({title, width, height}) => ({title, width, height});

test('opens exactly one window, titled "Tolvane", 1200 x 800, on the demo page', async (t) => {
  const session = await openSession(t, {binary, port});
  const page = await session.report((report) => report.url === `${session.web.origin}/`);
  assert.equal(page.installed, true);
  assert.equal(page.cameraButtons, 1, 'the upload area of the demo page has its camera button');

  const windows = await session.windows();
  assert.deepEqual(windows.map(shape), [{title: 'Tolvane', width: 1200, height: 800}]);
  const file = join(outputDir, 'demo-window.png');
  await screenshot(session.display, windows[0].id, file);
  assert.ok(statSync(file).size > 0);
  t.diagnostic(`screenshot of the demo window: ${file}`);
});

test(
    'keeps the browser view profile in XDG_DATA_HOME, in a folder named by the identifier',
    async (t) => {
      const session = await openSession(t, {binary, port});
      await session.report((report) => report.url === `${session.web.origin}/`);
      assert.deepEqual(readdirSync(session.dataHome), [identifier]);
      assert.ok(statSync(join(session.dataHome, identifier)).isDirectory());
    });

test('ignores a relative XDG_DATA_HOME and keeps the profile below HOME', async (t) => {
  const session = await openSession(t, {binary, port, startProgram: false});
  const cwd = join(session.root, 'current');
  mkdirSync(cwd);
  session.start({XDG_DATA_HOME: 'relative-data'}, {cwd});
  await session.report((report) => report.url === `${session.web.origin}/`);
  assert.deepEqual(readdirSync(cwd), []);
  assert.ok(statSync(join(session.root, 'home', '.local', 'share', identifier)).isDirectory());
});

// The engine maps and drops a small window of its own while it starts, so the window is looked
// up once the first page has reported.
test('ends with status 0 when the user closes the window', async (t) => {
  const session = await openSession(t, {binary, port});
  await session.report((report) => report.url === `${session.web.origin}/`);
  const [window] = await session.windows();
  await requestClose(session.display, window.id);
  assert.deepEqual(await session.exit(), {code: 0, signal: null});
  assert.deepEqual(await session.windows(), []);
});

test('ends with status 0 on SIGTERM, as when the session ends', async (t) => {
  const session = await openSession(t, {binary, port});
  await session.report((report) => report.url === `${session.web.origin}/`);
  session.program.kill('SIGTERM');
  assert.deepEqual(await session.exit(), {code: 0, signal: null});
});

// The names of the threads of a process, from /proc; empty once it has ended.
function threadNames(pid) {
  try {
    return readdirSync(`/proc/${pid}/task`).map((task) => {
      try {
        return readFileSync(`/proc/${pid}/task/${task}/comm`, 'utf8').trim();
      } catch {
        return '';
      }
    });
  } catch {
    return [];
  }
}

// The program is past its libraries' start once its context thread has been started (a
// library starts one thread of its own before); its window and event loop are still to come.
const contextThreadStarted = (pid) => {
  const names = threadNames(pid);
  return names.length >= 3 || names.includes('generated-conte');
};

test('ends with status 0 on SIGTERM or SIGHUP while it starts', async (t) => {
  for (const signal of ['SIGTERM', 'SIGHUP']) {
    await t.test(signal, async (t) => {
      const session = await openSession(t, {binary, port});
      const {pid} = session.program;
      const deadline = Date.now() + 10000;
      while (!contextThreadStarted(pid) && session.program.exitCode === null &&
             Date.now() < deadline) {
        await new Promise(setImmediate);
      }
      assert.ok(contextThreadStarted(pid), 'the program started its context thread');
      session.program.kill(signal);
      assert.deepEqual(await session.exit(), {code: 0, signal: null});
    });
  }
});
