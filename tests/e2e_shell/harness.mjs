// What the shell's real-engine tests need around tests/shell_example: an Xvfb server of their
// own, a loopback web server that records every request, runs of the example with a home folder
// of their own, and the X11 tools that look at its windows. Every wait is bounded, and every
// process started here is ended here, by its own pid.
import {execFile, spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {promisify} from 'node:util';

const run = promisify(execFile);
const startLimitMs = 20000;
export const waitLimitMs = 30000;

export const exampleIdentifier = 'org.paneway.example';

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Polls `probe` until it returns something other than undefined, or fails after `ms`.
export async function waitFor(probe, what, ms = waitLimitMs) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    const value = await probe();
    if (value !== undefined) return value;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}`);
}

function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`timed out waiting for ${what}`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

// Xvfb picks a free display and writes its number to the descriptor given with -displayfd.
export async function startXvfb() {
  const xvfb = spawn(
      'Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'],
      {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  const display = await withTimeout(
      new Promise((resolve, reject) => {
        let text = '';
        xvfb.stdio[3].on('data', (chunk) => {
          text += chunk;
          if (text.includes('\n')) resolve(`:${text.trim()}`);
        });
        xvfb.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
        xvfb.on('error', reject);
      }),
      startLimitMs, 'Xvfb to start');
  return {
    display,
    stop: async () => {
      if (xvfb.exitCode !== null || xvfb.signalCode !== null) return;
      const ended = new Promise((resolve) => xvfb.on('exit', resolve));
      xvfb.kill('SIGTERM');
      await withTimeout(ended, startLimitMs, 'Xvfb to end');
    },
  };
}

// Serves `routes` (path -> HTML text, or a function of (request, response)) on 127.0.0.1 at a
// free port and records every request as {path, params}.
export async function startWebServer(routes) {
  const requests = [];
  const server = createServer((request, response) => {
    const address = new URL(request.url, 'http://127.0.0.1');
    requests.push({path: address.pathname, params: address.searchParams});
    const route = routes[address.pathname];
    if (typeof route === 'function') return route(request, response);
    response.writeHead(
        route === undefined ? 404 : 200,
        {'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store'});
    response.end(route ?? 'not found');
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    requests,
    // The first request to `path` whose parameters satisfy `accept`.
    waitForRequest: (path, accept = () => true) => waitFor(
        () => requests.find((r) => r.path === path && accept(r.params)), `a request for ${path}`),
    stop: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}

// An address on the loopback interface where nothing listens.
export async function unusedAddress(path) {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const {port} = server.address();
  await new Promise((resolve) => server.close(resolve));
  return `http://127.0.0.1:${port}${path}`;
}

// Starts the example on `display` with `args`; its home and data folders are its own.
export function startExample(display, args, extraEnv = {}) {
  const home = mkdtempSync(join(tmpdir(), 'shell-e2e-'));
  const env = {
    ...process.env,
    DISPLAY: display,
    HOME: home,
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CACHE_HOME: join(home, 'cache'),
    XDG_CONFIG_HOME: join(home, 'config'),
    WEBKIT_DISABLE_COMPOSITING_MODE: '1',
    WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS: '1',
    LIBGL_ALWAYS_SOFTWARE: '1',
    no_proxy: '127.0.0.1,localhost',
    ...extraEnv,
  };
  for (const name of ['PANEWAY_AUTOMATION', 'WEBKIT_EXEC_PATH']) {
    if (!(name in extraEnv)) delete env[name];
  }
  const child = spawn(process.env.SHELL_EXAMPLE, args, {stdio: ['ignore', 'pipe', 'pipe'], env});
  const lines = [];
  let pending = '';
  let stderr = '';
  child.stdout.on('data', (chunk) => {
    pending += chunk;
    const complete = pending.split('\n');
    pending = complete.pop();
    lines.push(...complete);
  });
  child.stderr.on('data', (chunk) => (stderr += chunk));
  const exited = new Promise((resolve) => {
    child.on('exit', (code, signal) => resolve({code, signal}));
  });
  return {
    pid: child.pid,
    home,
    dataHome: env.XDG_DATA_HOME,
    lines,
    stderr: () => stderr,
    waitForLine: (line) => waitFor(() => (lines.includes(line) ? line : undefined), `"${line}"`),
    exited: () => withTimeout(exited, waitLimitMs, 'the example to end'),
    running: () => child.exitCode === null && child.signalCode === null,
    signal: (name) => child.kill(name),
    stop: async () => {
      if (child.exitCode === null && child.signalCode === null) {
        child.kill('SIGKILL');
        await withTimeout(exited, waitLimitMs, 'the example to end');
      }
      rmSync(home, {recursive: true, force: true});
    },
  };
}

async function x11(display, tool, args) {
  const {stdout} =
      await run(tool, args, {env: {...process.env, DISPLAY: display}, timeout: waitLimitMs});
  return stdout;
}

// The ids of the viewable windows named exactly `name` (a title without regex characters).
export async function windowsNamed(display, name) {
  try {
    const ids = await x11(display, 'xdotool', ['search', '--onlyvisible', '--name', `^${name}$`]);
    return ids.split('\n').filter(Boolean);
  } catch {
    return [];  // xdotool ends with status 1 when nothing matches
  }
}

// The ids of the viewable windows of process `pid`.
export async function windowsOf(display, pid) {
  try {
    const ids = await x11(display, 'xdotool', ['search', '--onlyvisible', '--pid', String(pid)]);
    return ids.split('\n').filter(Boolean);
  } catch {
    return [];
  }
}

export async function waitForWindow(display, name) {
  return waitFor(async () => (await windowsNamed(display, name))[0], `a window "${name}"`);
}

export async function innerSize(display, id) {
  const info = await x11(display, 'xwininfo', ['-id', id]);
  return {
    width: Number(/Width: (\d+)/.exec(info)[1]),
    height: Number(/Height: (\d+)/.exec(info)[1]),
  };
}

export async function windowTitle(display, id) {
  const text = await x11(display, 'xprop', ['-id', id, '_NET_WM_NAME']);
  return /= "(.*)"/.exec(text)?.[1];
}

// The first icon of the window: its size and its pixels as ARGB numbers, rows top to bottom.
export async function windowIcon(display, id) {
  const text = await x11(
      display, 'xprop', ['-id', id, '-f', '_NET_WM_ICON', '32x', ' = $0+', '_NET_WM_ICON']);
  const values = (/ = (.*)/.exec(text)?.[1] ?? '').split(', ').filter(Boolean).map(Number);
  if (values.length < 2) return undefined;
  const [width, height] = values;
  return {width, height, pixels: values.slice(2, 2 + width * height)};
}

export async function clickAt(display, id, x, y) {
  await x11(display, 'xdotool', ['mousemove', '--window', id, String(x), String(y), 'click', '1']);
}

// Focuses the window and types `key` into it through the X test extension, as a user would.
export async function pressKey(display, id, key) {
  await x11(display, 'xdotool', ['windowfocus', id]);
  await x11(display, 'xdotool', ['key', key]);
}

// Asks the window to close as a window manager's close button does.
export async function requestClose(display, id) {
  await x11(display, process.env.REQUEST_WINDOW_CLOSE, [id]);
}
