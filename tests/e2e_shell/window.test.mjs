// The window the shell builds: its title and inner size, a title the page cannot change, and
// requests for new windows that open nothing.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {clickAt, innerSize, sleep, startExample, startWebServer, startXvfb, waitForWindow, windowsOf, windowTitle} from './harness.mjs';

// Long enough for a title change or a new window to have reached the window system, had the
// shell let them through.
const settleMs = 1500;

const pages = {
  '/plain': '<!doctype html><title>Document title</title><p>plain page</p>',
  '/retitle': `<!doctype html><title>First document title</title>
    <script>
      addEventListener('load', () => {
        document.title = 'Title set by the page';
        fetch('/report?retitled');
      });
    </script>`,
  // The upper half is a link to a new window, the lower half a button that opens one.
  '/popups': `<!doctype html><title>Popups</title>
    <style>
      html, body { margin: 0; height: 100%; }
      a, button { display: block; box-sizing: border-box; width: 100%; height: 50%; margin: 0; }
    </style>
    <a id="link" href="/popup-link" target="_blank">new window by link</a>
    <button id="open">new window by script</button>
    <script>
      document.getElementById('link').addEventListener('click', () => fetch('/report?link-clicked'));
      document.getElementById('open').addEventListener('click', () => {
        const opened = window.open('/popup-script');
        fetch('/report?opened=' + (opened === null ? 'null' : 'window'));
      });
      addEventListener('load', () => fetch('/report?ready'));
    </script>`,
};

let xvfb;
let server;
before(async () => {
  xvfb = await startXvfb();
  server = await startWebServer(pages);
});
after(async () => {
  await server?.stop();
  await xvfb?.stop();
});

test('the window has the title and the inner size it was built with', async () => {
  const example = startExample(
      xvfb.display, [`${server.origin}/plain`, '--title', 'Sized window', '--size', '640x480']);
  try {
    const id = await waitForWindow(xvfb.display, 'Sized window');
    assert.deepEqual(await innerSize(xvfb.display, id), {width: 640, height: 480});
    await example.waitForLine(`page-load finished ${server.origin}/plain`);
    assert.equal(await windowTitle(xvfb.display, id), 'Sized window');
  } finally {
    await example.stop();
  }
});

test('the page cannot change the window title', async () => {
  const example =
      startExample(xvfb.display, [`${server.origin}/retitle`, '--title', 'Fixed title']);
  try {
    const id = await waitForWindow(xvfb.display, 'Fixed title');
    await server.waitForRequest('/report', (params) => params.has('retitled'));
    await sleep(settleMs);
    assert.equal(await windowTitle(xvfb.display, id), 'Fixed title');
  } finally {
    await example.stop();
  }
});

test('a link to a new window and window.open open nothing and leave the page', async () => {
  const example = startExample(
      xvfb.display, [`${server.origin}/popups`, '--title', 'Opener', '--size', '600x400']);
  try {
    const id = await waitForWindow(xvfb.display, 'Opener');
    await server.waitForRequest('/report', (params) => params.has('ready'));
    await example.waitForLine(`page-load finished ${server.origin}/popups`);

    await clickAt(xvfb.display, id, 300, 100);
    await server.waitForRequest('/report', (params) => params.has('link-clicked'));
    await clickAt(xvfb.display, id, 300, 300);
    const report = await server.waitForRequest('/report', (params) => params.has('opened'));
    assert.equal(report.params.get('opened'), 'null');
    await sleep(settleMs);

    const popupRequests = server.requests.filter((r) => r.path.startsWith('/popup-'));
    assert.deepEqual(popupRequests, []);
    assert.deepEqual(await windowsOf(xvfb.display, example.pid), [id]);
    assert.deepEqual(example.lines.filter((line) => line.startsWith('page-load')), [
      `page-load started ${server.origin}/popups`,
      `page-load finished ${server.origin}/popups`,
    ]);
  } finally {
    await example.stop();
  }
});
