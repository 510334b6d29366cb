// What the bridge tests need around the engine: an Xvfb server of their own, a loopback web
// server, and runs of the driver bounded in time. Every process started here is ended here, by
// its own pid.
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

const startLimitMs = 20000;
const driverLimitMs = 90000;

function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} took longer than ${ms} ms`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

// Xvfb picks a free display and writes its number to the descriptor given with -displayfd.
export async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                     {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  const display = await withTimeout(new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(`:${text.trim()}`);
    });
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
    xvfb.on('error', reject);
  }), startLimitMs, 'starting Xvfb');
  return {display, stop: () => xvfb.kill('SIGTERM')};
}

// Serves `pages` (path -> HTML text) on 127.0.0.1 at a free port, and takes the JSON reports
// that pages POST to /report.
export async function startServer(pages) {
  const reports = [];
  const waiting = [];
  const server = createServer((request, response) => {
    if (request.method === 'POST') {
      let body = '';
      request.on('data', (chunk) => (body += chunk));
      request.on('end', () => {
        response.writeHead(204, {'Access-Control-Allow-Origin': '*'});
        response.end();
        reports.push(JSON.parse(body));
        waiting.splice(0).forEach((wake) => wake());
      });
      return;
    }
    const page = pages[new URL(request.url, 'http://127.0.0.1').pathname];
    response.writeHead(page === undefined ? 404 : 200, {'Content-Type': 'text/html'});
    response.end(page ?? 'missing');
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  async function nextReport() {
    while (reports.length === 0) await new Promise((wake) => waiting.push(wake));
    return reports.shift();
  }
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    nextReport: () => withTimeout(nextReport(), driverLimitMs, 'waiting for the page\'s report'),
    stop: () => new Promise((resolve) => server.close(resolve)),
  };
}

function engineEnvironment(display, home) {
  return {
    ...process.env,
    DISPLAY: display,
    HOME: home,
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CACHE_HOME: join(home, 'cache'),
    XDG_CONFIG_HOME: join(home, 'config'),
    WEBKIT_DISABLE_COMPOSITING_MODE: '1',
    WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS: '1',
    LIBGL_ALWAYS_SOFTWARE: '1',
  };
}

// Runs the shell's example program on `url`, which evaluates `script` in the page once it has
// loaded; resolves with the first report the page sends to `server`, then ends the program.
export async function runExample(display, server, url, script) {
  const home = mkdtempSync(join(tmpdir(), 'bridge-e2e-'));
  const example = spawn(process.env.SHELL_EXAMPLE, [url, '--evaluate', script],
                        {stdio: ['ignore', 'ignore', 'pipe'], env: engineEnvironment(display, home)});
  let stderr = '';
  example.stderr.on('data', (chunk) => (stderr += chunk));
  const ended = new Promise((resolve) => example.on('exit', resolve));
  try {
    return await Promise.race([
      server.nextReport(),
      ended.then((code) => Promise.reject(new Error(`example ended with ${code}: ${stderr}`))),
    ]);
  } finally {
    if (example.exitCode === null && example.signalCode === null) {
      example.kill('SIGTERM');
      await withTimeout(ended, startLimitMs, 'ending the example').catch(() => example.kill('SIGKILL'));
    }
    rmSync(home, {recursive: true, force: true});
  }
}

// Runs the driver on `url` with `script`, the body of an async function whose result the driver
// prints as JSON; resolves with that result.
export async function runDriver(display, url, script, extraArgs = []) {
  const home = mkdtempSync(join(tmpdir(), 'bridge-e2e-'));
  const driver = spawn(process.env.BRIDGE_DRIVER, ['--url', url, '--script', script, ...extraArgs],
                       {stdio: ['ignore', 'pipe', 'pipe'], env: engineEnvironment(display, home)});
  let stdout = '';
  let stderr = '';
  driver.stdout.on('data', (chunk) => (stdout += chunk));
  driver.stderr.on('data', (chunk) => (stderr += chunk));
  try {
    const code = await withTimeout(new Promise((resolve) => driver.on('exit', resolve)),
                                   driverLimitMs, 'the driver');
    if (code !== 0) throw new Error(`driver ended with ${code}: ${stderr}`);
    return JSON.parse(stdout.trim().split('\n').at(-1));
  } finally {
    if (driver.exitCode === null && driver.signalCode === null) driver.kill('SIGKILL');
    rmSync(home, {recursive: true, force: true});
  }
}
