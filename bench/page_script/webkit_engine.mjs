// WebKitGTK as the page script benchmark drives it: the bare window (bench/startup/bare_window.cpp)
// with the engine's defaults, on a private X server, built for the run with the compiler and the
// development packages that scripts/setup installs. There is no devtools protocol here: a pick is
// a click on the contender's file input, made with xdotool, and the window answers the file
// chooser that opens with the files the bench listed just before.
import {execFile} from 'node:child_process';
import {writeFile} from 'node:fs/promises';
import path from 'node:path';
import {promisify} from 'node:util';

import {startProcess, stopProcess, webProcesses} from '../../tests/support/processes.mjs';
import {programEnv} from '../../tests/support/program_env.mjs';
import {waitFor} from '../../tests/support/waits.mjs';
import {click, windowsOf} from '../../tests/support/x11.mjs';

import {pickPoint} from './bench_pages.mjs';

const run = promisify(execFile);
const packages = ['gtk+-3.0', 'webkit2gtk-4.1'];

/** Compiles the bare window into `outDir`; returns its path and the engine's version. */
export async function buildBareWindow(repoRoot, outDir) {
  const flags =
      (await run('pkg-config', ['--cflags', '--libs', ...packages])).stdout.trim().split(/\s+/);
  const version = (await run('pkg-config', ['--modversion', 'webkit2gtk-4.1'])).stdout.trim();
  const program = path.join(outDir, 'bare_webkit_window');
  await run('g++', [
    '-std=c++23', '-O2', path.join(repoRoot, 'bench/startup/bare_window.cpp'), ...flags, '-o',
    program
  ]);
  return {program, version: `WebKitGTK ${version}`};
}

/**
 * Opens `address` in a new bare window on `display`, its files below `root`, the list of files to
 * pick kept in `pickList`.
 */
export async function openWebKit({program, version}, {display, root, pickList}, address) {
  const child =
      startProcess(program, ['--pick-from', pickList, address], {env: programEnv(root, display)});
  try {
    const window = await waitFor(async () => {
      if (child.exitCode !== null) {
        throw new Error(
            `the bare window ended with status ${child.exitCode}: ${child.output().stderr}`);
      }
      return (await windowsOf(display, child.pid))[0];
    }, 'the bare window', {timeoutMs: 30000});
    return {
      version,
      /** Picks `files` in the file input of contender `name` with a click into its frame. */
      async pick(name, files) {
        await writeFile(pickList, files.map((file) => `${file}\n`).join(''));
        const {x, y} = pickPoint(name);
        await click(display, x, y, {window});
      },
      rendererPids: async () => webProcesses(child.pid),
      close: () => stopProcess(child),
    };
  } catch (error) {
    await stopProcess(child);
    throw error;
  }
}
