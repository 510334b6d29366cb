// What the X server shows: the top-level windows, their titles and sizes, screenshots, clicks.
import {execFile} from 'node:child_process';
import {promisify} from 'node:util';

const run = promisify(execFile);

async function x11(display, command, args) {
  const {stdout} =
      await run(command, args, {env: {...process.env, DISPLAY: display}, timeout: 10000});
  return stdout;
}

/** Each direct child of the root window with its map state, geometry and title. */
export async function topLevelWindows(display) {
  const tree = await x11(display, 'xwininfo', ['-root', '-children']);
  const ids = [...tree.matchAll(/^\s+(0x[0-9a-f]+)\s/gm)].map((match) => match[1]);
  const windows = [];
  for (const id of ids) {
    let info;
    try {
      info = await x11(display, 'xwininfo', ['-id', id]);
    } catch {
      continue;  // destroyed in between
    }
    const field = (name) => new RegExp(`${name}:\\s+(.*)`).exec(info)?.[1].trim();
    windows.push({
      id,
      viewable: field('Map State') === 'IsViewable',
      x: Number(field('Absolute upper-left X')),
      y: Number(field('Absolute upper-left Y')),
      width: Number(field('Width')),
      height: Number(field('Height')),
      title: await windowTitle(display, id),
    });
  }
  return windows;
}

/** The window's UTF-8 title (_NET_WM_NAME), or null when it has none. */
export async function windowTitle(display, id) {
  let text;
  try {
    text = await x11(display, 'xprop', ['-id', id, '_NET_WM_NAME']);
  } catch {
    return null;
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

export async function viewableWindows(display) {
  return (await topLevelWindows(display)).filter((window) => window.viewable);
}

/** Polls until a viewable top-level window `matches`, and returns all viewable ones then. */
export async function waitForViewableWindows(
    display, {matches = () => true, timeoutMs = 60000} = {}) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const windows = await viewableWindows(display);
    if (windows.some(matches)) return windows;
    if (Date.now() > deadline) throw new Error(`no window appeared within ${timeoutMs} ms`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/**
 * Saves the window's picture to `file` once it shows more than one colour: the engine paints
 * the first frame of a page a little after the page has loaded.
 */
export async function screenshot(display, id, file, {timeoutMs = 20000} = {}) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    await x11(display, 'import', ['-window', id, file]);
    const spread =
        Number(await x11(display, 'identify', ['-format', '%[fx:standard_deviation]', file]));
    if (spread > 0) return;
    if (Date.now() > deadline) throw new Error(`the window stayed blank for ${timeoutMs} ms`);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

export async function click(display, x, y) {
  await x11(display, 'xdotool', ['mousemove', String(x), String(y), 'click', '1']);
}

export async function closeWindow(display, closeWindowTool, id) {
  await x11(display, closeWindowTool, [id]);
}
