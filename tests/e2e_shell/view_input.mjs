// What the browser-defaults suites do to the example's window as a user would: keys, clicks and
// the wheel through the X test extension, and waits for what the page reports back.
import {execFile} from 'node:child_process';
import {promisify} from 'node:util';

import {sleep, waitFor} from '../support/waits.mjs';
import {waitForWindow} from '../support/x11.mjs';

const run = promisify(execFile);

/** Runs xdotool on `display` with `args`. */
export async function xdotool(display, ...args) {
  await run('xdotool', args, {env: {...process.env, DISPLAY: display}, timeout: 10000});
}

/** The example's window once it shows, focused. */
export async function exampleWindow(display, title) {
  const id = await waitForWindow(display, title, {timeoutMs: 60000});
  await xdotool(display, 'windowfocus', '--sync', id);
  return id;
}

/** Types `keys` (xdotool key names, one key press each) into the window. */
export async function press(display, id, ...keys) {
  await xdotool(display, 'windowfocus', '--sync', id);
  await xdotool(display, 'key', '--clearmodifiers', ...keys);
}

/** Moves the pointer to (x, y) of the window and clicks `button` there (1 left, 8 back ...). */
export async function clickAt(display, id, x, y, button = 1) {
  await xdotool(display, 'mousemove', '--window', id, String(x), String(y));
  await sleep(100);  // the engine tells the page where the pointer is before the click
  await xdotool(display, 'click', String(button));
}

/**
 * The server's requests for `path` so far whose parameters satisfy `accept`, once there are
 * `count` of them.
 */
export function waitForRequests(server, path, count, accept = () => true) {
  const matching = () => server.requests.filter((r) => r.path === path && accept(r.params));
  return waitFor(
      () => (matching().length >= count ? matching() : undefined), `${count} requests for ${path}`);
}

/**
 * Presses `key` until `done()` gives something other than undefined, and gives that: answers a
 * prompt that is about to show, whose keys go to the page (which ignores them) before it shows.
 */
export async function pressUntil(display, id, key, answered, {tries = 30} = {}) {
  for (let attempt = 0; attempt < tries; attempt++) {
    await press(display, id, key);
    for (let poll = 0; poll < 10; poll++) {
      const value = answered();
      if (value !== undefined) return value;
      await sleep(150);
    }
  }
  throw new Error(`no answer after pressing ${key} ${tries} times`);
}
