// Records every top-level window that is created or mapped on the X server while it runs, through
// the x11_root_watch helper.
import {startProcess, stopProcess} from './processes.mjs';
import {requiredEnv} from './required_env.mjs';
import {waitFor} from './waits.mjs';

export async function watchRootWindow(display, {timeoutMs = 5000} = {}) {
  const watcher =
      startProcess(requiredEnv('X11_ROOT_WATCH'), [], {env: {...process.env, DISPLAY: display}});
  try {
    await waitFor(() => {
      if (watcher.exitCode !== null) throw new Error('it ended');
      return watcher.output().stdout.startsWith('ready\n') ? true : undefined;
    }, 'the watch to listen', {timeoutMs, intervalMs: 20});
  } catch (error) {
    await stopProcess(watcher);
    throw new Error(
        `the root window watch did not start (${error.message}): ${watcher.output().stderr}`);
  }
  return {
    /** Stops watching; resolves with {created: [ids], mapped: [ids]}. */
    async stop() {
      await stopProcess(watcher);
      const lines = watcher.output().stdout.split('\n').slice(1);
      const ids = (kind) => lines.filter((line) => line.startsWith(`${kind} `))
                                .map((line) => line.slice(kind.length + 1));
      return {created: ids('create'), mapped: ids('map')};
    },
  };
}
