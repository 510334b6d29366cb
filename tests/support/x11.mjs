// What the X server shows, read and driven with the X11 tools: the viewable windows with their
// place, size, title and icon; screenshots, clicks, keys, and the close request a window manager
// sends.
import {execFile} from 'node:child_process';
import {promisify} from 'node:util';

import {requiredEnv} from './required_env.mjs';
import {waitFor} from './waits.mjs';

const run = promisify(execFile);

async function x11(display, command, args) {
  const {stdout} =
      await run(command, args, {env: {...process.env, DISPLAY: display}, timeout: 10000});
  return stdout;
}

/** Whether the window is viewable, and its place and inner size on the screen. */
async function windowGeometry(display, id) {
  const info = await x11(display, 'xwininfo', ['-id', id]);
  const field = (name) => new RegExp(`${name}:\\s+(.*)`).exec(info)?.[1].trim();
  return {
    viewable: field('Map State') === 'IsViewable',
    x: Number(field('Absolute upper-left X')),
    y: Number(field('Absolute upper-left Y')),
    width: Number(field('Width')),
    height: Number(field('Height')),
  };
}

export async function innerSize(display, id) {
  const {width, height} = await windowGeometry(display, id);
  return {width, height};
}

/** The window's UTF-8 title (_NET_WM_NAME), or null when it has none. */
export async function windowTitle(display, id) {
  let text;
  try {
    text = await x11(display, 'xprop', ['-id', id, '_NET_WM_NAME']);
  } catch {
    return null;  // destroyed in between
  }
  const match = /= "(.*)"\s*$/.exec(text);
  return match ? decodeXpropString(match[1]) : null;
}

// xprop writes bytes outside printable ASCII as octal escapes and escapes quotes and backslashes.
function decodeXpropString(text) {
  const bytes = [];
  for (let i = 0; i < text.length; i++) {
    if (text[i] === '\\' && /^[0-7]{3}$/.test(text.slice(i + 1, i + 4))) {
      bytes.push(parseInt(text.slice(i + 1, i + 4), 8));
      i += 3;
    } else if (text[i] === '\\' && i + 1 < text.length) {
      bytes.push(...Buffer.from(text[++i]));
    } else {
      bytes.push(...Buffer.from(text[i]));
    }
  }
  return Buffer.from(bytes).toString('utf8');
}

/**
 * Each viewable direct child of the root window, which is where an X server without a window
 * manager keeps the top-level windows: {id, x, y, width, height, title}.
 */
export async function viewableWindows(display) {
  const tree = await x11(display, 'xwininfo', ['-root', '-children']);
  const ids = [...tree.matchAll(/^\s+(0x[0-9a-f]+)\s/gm)].map((match) => match[1]);
  const windows = [];
  for (const id of ids) {
    let geometry;
    try {
      geometry = await windowGeometry(display, id);
    } catch {
      continue;  // destroyed in between
    }
    const {viewable, ...place} = geometry;
    if (viewable) windows.push({id, ...place, title: await windowTitle(display, id)});
  }
  return windows;
}

/** Polls until a viewable top-level window `matches`, and returns all viewable ones then. */
export function waitForViewableWindows(display, {matches = () => true, timeoutMs = 60000} = {}) {
  return waitFor(async () => {
    const windows = await viewableWindows(display);
    return windows.some(matches) ? windows : undefined;
  }, 'a window to appear', {timeoutMs});
}

// The ids of the viewable windows that xdotool finds with `criteria`: one call, where reading
// every top-level window would take one per window.
async function searchWindows(display, criteria) {
  try {
    const ids = await x11(display, 'xdotool', ['search', '--onlyvisible', ...criteria]);
    return ids.split('\n').filter(Boolean);
  } catch {
    return [];  // xdotool ends with status 1 when nothing matches
  }
}

/** The ids of the viewable windows named exactly `name` (a title without regex characters). */
export function windowsNamed(display, name) {
  return searchWindows(display, ['--name', `^${name}$`]);
}

/** The ids of the viewable windows of process `pid`. */
export function windowsOf(display, pid) {
  return searchWindows(display, ['--pid', String(pid)]);
}

/** The id of the first viewable window named `name`, once there is one. */
export function waitForWindow(display, name, {timeoutMs = 30000} = {}) {
  return waitFor(
      async () => (await windowsNamed(display, name))[0], `a window "${name}"`, {timeoutMs});
}

/** The first icon of the window: its size and its pixels as ARGB numbers, rows top to bottom. */
export async function windowIcon(display, id) {
  const text = await x11(
      display, 'xprop', ['-id', id, '-f', '_NET_WM_ICON', '32x', ' = $0+', '_NET_WM_ICON']);
  const values = (/ = (.*)/.exec(text)?.[1] ?? '').split(', ').filter(Boolean).map(Number);
  if (values.length < 2) return undefined;
  const [width, height] = values;
  return {width, height, pixels: values.slice(2, 2 + width * height)};
}

/**
 * Saves the window's picture to `file` once it shows more than one colour: the engine paints
 * the first frame of a page a little after the page has loaded.
 */
export function screenshot(display, id, file, {timeoutMs = 20000} = {}) {
  return waitFor(async () => {
    await x11(display, 'import', ['-window', id, file]);
    const spread =
        Number(await x11(display, 'identify', ['-format', '%[fx:standard_deviation]', file]));
    return spread > 0 ? file : undefined;
  }, `a painted frame of window ${id}`, {timeoutMs, intervalMs: 250});
}

/** Clicks at (x, y) of the screen, or of `window` when one is given. */
export async function click(display, x, y, {window} = {}) {
  const target = window === undefined ? [] : ['--window', window];
  await x11(display, 'xdotool', ['mousemove', ...target, String(x), String(y), 'click', '1']);
}

/** Focuses the window and types `key` into it through the X test extension, as a user would. */
export async function pressKey(display, id, key) {
  await x11(display, 'xdotool', ['windowfocus', id]);
  await x11(display, 'xdotool', ['key', key]);
}

/** The id of the window that has the input focus, as a decimal number. */
export async function focusedWindow(display) {
  return (await x11(display, 'xdotool', ['getwindowfocus'])).trim();
}

/** Gives the input focus to the window. */
export async function focusWindow(display, id) {
  await x11(display, 'xdotool', ['windowfocus', '--sync', id]);
}

/** Asks the window to close as a window manager's close button does. */
export async function requestClose(display, id) {
  await x11(display, requiredEnv('X11_CLOSE_WINDOW'), [id]);
}
