// One end-to-end session: a private X server, the loopback web application on the port the
// program was built for, and the program itself, with its own temporary home and data folders.
// Everything is stopped when the test ends, by pid.
import {mkdtempSync, rmSync} from 'node:fs';
import net from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {startWebApp} from '../../webapp/web_app.mjs';

import {startProcess, stopProcess, waitForExit} from './processes.mjs';
import {viewableWindows, waitForViewableWindows} from './x11.mjs';
import {startXvfb} from './xvfb.mjs';

export function requiredEnv(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set; run this suite through ctest`);
  return value;
}

export async function freePort() {
  const server = net.createServer().listen(0, '127.0.0.1');
  await new Promise((resolve) => server.once('listening', resolve));
  const {port} = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

/** The environment the program runs in: nothing of the caller's session but PATH. */
export function programEnv(root, display, extra = {}) {
  return {
    PATH: process.env.PATH,
    DISPLAY: display,
    HOME: join(root, 'home'),
    XDG_DATA_HOME: join(root, 'data'),
    XDG_CACHE_HOME: join(root, 'cache'),
    XDG_CONFIG_HOME: join(root, 'config'),
    GDK_BACKEND: 'x11',
    NO_AT_BRIDGE: '1',
    LIBGL_ALWAYS_SOFTWARE: '1',
    ...extra,
  };
}

/**
 * Starts a session for `t` (a node:test context). `port`: where the web application listens
 * (null: none); `env`: added to the program's environment; `startProgram`: false to only prepare.
 */
export async function openSession(t, {binary, port = null, env = {}, startProgram = true} = {}) {
  const root = mkdtempSync(join(tmpdir(), 'tolvane-e2e-'));
  const session = {root, dataHome: join(root, 'data')};
  const cleanups = [() => rmSync(root, {recursive: true, force: true, maxRetries: 5})];
  t.after(async () => {
    for (const cleanup of cleanups.reverse()) await cleanup();
  });

  const xvfb = await startXvfb();
  cleanups.push(() => xvfb.stop());
  session.display = xvfb.display;

  if (port !== null) {
    session.web = await startWebApp({port});
    cleanups.push(() => session.web.close());
  }

  session.start = (extraEnv = {}) => {
    const program =
        startProcess(binary, [], {env: programEnv(root, xvfb.display, {...env, ...extraEnv})});
    cleanups.push(() => stopProcess(program));
    session.program = program;
    return program;
  };
  session.exit = (timeoutMs = 30000) => waitForExit(session.program, timeoutMs, 'the program');
  session.windows = () => viewableWindows(xvfb.display);
  session.waitForWindows = (options) => waitForViewableWindows(xvfb.display, options);
  /** The first report of `kind` for which `matches` holds (a top-level page report by default). */
  session.report = (matches, {kind = 'page', timeoutMs = 60000, what} = {}) => session.web.waitFor(
      'report', (report) => report.kind === kind && matches(report),
      {timeoutMs, what: what ?? `${kind} report`});

  if (startProgram) session.start();
  return session;
}
