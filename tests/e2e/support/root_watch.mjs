// Records every top-level window that is created or mapped on the X server while it runs.
import {startProcess, stopProcess} from './processes.mjs';

export async function watchRootWindow(tool, display, {timeoutMs = 5000} = {}) {
  const watcher = startProcess(tool, [], {env: {...process.env, DISPLAY: display}});
  const deadline = Date.now() + timeoutMs;
  while (!watcher.output().stdout.startsWith('ready\n')) {
    if (watcher.exitCode !== null || Date.now() > deadline) {
      throw new Error(`the root window watch did not start: ${watcher.output().stderr}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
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
