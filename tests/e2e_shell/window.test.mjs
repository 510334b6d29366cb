// The window and browser view the shell builds: title, inner size and icon, sound without a
// user gesture, a title the page cannot change, and requests for new windows that open nothing.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {xvfbAndPageServer} from '../support/file_fixture.mjs';
import {startExample} from '../support/shell_example.mjs';
import {sleep} from '../support/waits.mjs';
import {click, innerSize, waitForWindow, windowIcon, windowsOf, windowTitle} from '../support/x11.mjs';

// Long enough for a title change or a new window to have reached the window system, had the
// shell let them through.
const settleMs = 1500;

// One second of a quiet tone as a WAV file, made in the page so the test needs no media file.
const playTone = `
  const rate = 8000;
  const samples = rate;
  const view = new DataView(new ArrayBuffer(44 + samples * 2));
  const text = (offset, value) =>
      [...value].forEach((c, i) => view.setUint8(offset + i, c.charCodeAt(0)));
  text(0, 'RIFF');
  view.setUint32(4, 36 + samples * 2, true);
  text(8, 'WAVEfmt ');
  view.setUint32(16, 16, true);
  view.setUint16(20, 1, true);
  view.setUint16(22, 1, true);
  view.setUint32(24, rate, true);
  view.setUint32(28, rate * 2, true);
  view.setUint16(32, 2, true);
  view.setUint16(34, 16, true);
  text(36, 'data');
  view.setUint32(40, samples * 2, true);
  for (let i = 0; i < samples; i++) view.setInt16(44 + i * 2, Math.sin(i / 5) * 4000, true);
  const tone = new Audio(URL.createObjectURL(new Blob([view.buffer], {type: 'audio/wav'})));
  tone.play().then(() => 'playing', (error) => error.name)
      .then((outcome) => fetch('/report?autoplay=' + outcome));`;

const pages = {
  '/autoplay': `<!doctype html><title>Autoplay</title><script>${playTone}</script>`,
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

const {xvfb, server} = xvfbAndPageServer(pages);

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

test('the window carries the default window icon of the application', async () => {
  const example = startExample(xvfb.display, [`${server.origin}/plain`, '--title', 'With icon']);
  try {
    const id = await waitForWindow(xvfb.display, 'With icon');
    const icon = await windowIcon(xvfb.display, id);
    assert.equal(icon?.width, 16);
    assert.equal(icon.height, 16);
    const red = 0xffff0000;
    const blue = 0xff0000ff;
    const expected =
        Array.from({length: 256}, (_, i) => (i % 16 > Math.floor(i / 16) ? red : blue));
    assert.deepEqual(icon.pixels, expected);
  } finally {
    await example.stop();
  }
});

test('pages play sound without a user gesture', async () => {
  const example = startExample(xvfb.display, [`${server.origin}/autoplay`]);
  try {
    const report = await server.waitForRequest('/report', (params) => params.has('autoplay'));
    assert.equal(report.params.get('autoplay'), 'playing');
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

    await click(xvfb.display, 300, 100, {window: id});
    await server.waitForRequest('/report', (params) => params.has('link-clicked'));
    await click(xvfb.display, 300, 300, {window: id});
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
