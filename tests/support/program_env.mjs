// Where a program under test keeps its files and what it inherits: a fresh folder per run for its
// home, data, cache and configuration, and of the caller's environment nothing but PATH, so no run
// sees another run's profile, the developer's settings or a variable the shell reads.
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

/** A new empty folder below the system's temporary folder; `remove()` deletes it and its files. */
export function temporaryFolder(prefix) {
  const path = mkdtempSync(join(tmpdir(), prefix));
  return {path, remove: () => rmSync(path, {recursive: true, force: true, maxRetries: 5})};
}

/** The environment of a program on `display` whose files go below `root`; `extra` is added. */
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
 * The engine as the shell's own test programs (the example and the bridge driver) run it: without
 * its compositing mode and its sandbox, which their suites do not test and which slow every start
 * under Xvfb. The program's suite runs the engine as users get it.
 */
export const testProgramEngine = {
  WEBKIT_DISABLE_COMPOSITING_MODE: '1',
  WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS: '1',
};
