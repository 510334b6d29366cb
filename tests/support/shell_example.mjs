// Runs of the shell's example program (tests/shell_example), which the shell's and the bridge's
// suites drive: each run with a home of its own, its output kept, and every wait bounded.
import {startProcess, stopProcess, waitForExit} from './processes.mjs';
import {programEnv, temporaryFolder, testProgramEngine} from './program_env.mjs';
import {requiredEnv} from './required_env.mjs';
import {waitFor} from './waits.mjs';

/** The identifier the example is built with, which names its profile folder. */
export const exampleIdentifier = 'org.paneway.example';

/** A folder for the home and data of several runs, which `remove()` deletes. */
export function exampleHome() {
  return temporaryFolder('shell-example-');
}

/**
 * Starts the example on `display` with `args`; `extraEnv` is added to its environment. Each run
 * has a home of its own unless `home` (from exampleHome) is given, which stays when it stops.
 */
export function startExample(display, args, extraEnv = {}, {home} = {}) {
  const folder = home ?? temporaryFolder('shell-example-');
  const env = programEnv(folder.path, display, {...testProgramEngine, ...extraEnv});
  const child = startProcess(requiredEnv('SHELL_EXAMPLE'), args, {env});
  // The lines written to stdout so far, without one the example is still writing.
  const lines = () => child.output().stdout.split('\n').slice(0, -1);
  return {
    pid: child.pid,
    child,
    dataHome: env.XDG_DATA_HOME,
    get lines() {
      return lines();
    },
    stderr: () => child.output().stderr,
    waitForLine: (line) => waitFor(() => (lines().includes(line) ? line : undefined), `"${line}"`),
    exited: (timeoutMs = 30000) => waitForExit(child, timeoutMs, 'the example'),
    running: () => child.exitCode === null && child.signalCode === null,
    signal: (name) => child.kill(name),
    stop: async () => {
      await stopProcess(child);
      if (home === undefined) folder.remove();
    },
  };
}
