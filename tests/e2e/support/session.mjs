// One end-to-end session: a private X server, the loopback web application on the port the
// program was built for, and the program itself, with its own temporary home and data folders.
// Everything is stopped when the test ends, by pid.
import {join} from 'node:path';

import {startProcess, stopProcess, waitForExit} from '../../support/processes.mjs';
import {programEnv, temporaryFolder} from '../../support/program_env.mjs';
import {viewableWindows, waitForViewableWindows} from '../../support/x11.mjs';
import {startXvfb} from '../../support/xvfb.mjs';
import {startWebApp} from '../../webapp/web_app.mjs';

// bench/startup/run.mjs takes the program's environment from here.

/**
 * Starts a session for `t` (a node:test context). `port`: where the web application listens
 * (null: none); `env`: added to the program's environment; `startProgram`: false to only prepare.
 */
export async function openSession(t, {binary, port = null, env = {}, startProgram = true} = {}) {
  const folder = temporaryFolder('tolvane-e2e-');
  const root = folder.path;
  const session = {root, dataHome: join(root, 'data')};
  const cleanups = [folder.remove];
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

  /** Starts the program with `extraEnv` added to its environment, in `cwd` when given. */
  session.start = (extraEnv = {}, {cwd} = {}) => {
    const program =
        startProcess(binary, [], {env: programEnv(root, xvfb.display, {...env, ...extraEnv}), cwd});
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
