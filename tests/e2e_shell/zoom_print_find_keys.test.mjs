// The browser's keys on the example's view: zoom with the keys and the wheel, print, and find on
// the page with its bar.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {xvfbAndPageServer} from '../support/file_fixture.mjs';
import {startExample} from '../support/shell_example.mjs';
import {waitFor} from '../support/waits.mjs';
import {waitForWindow, windowsNamed} from '../support/x11.mjs';

import {exampleWindow, press, xdotool} from './view_input.mjs';

const title = 'Browser keys';

// Every page reports each load (with the loads and keys of its tab so far, which sessionStorage
// keeps across reloads), each key it sees, its width on every resize and the element the selection
// is in; it takes the keys its "prevent" parameter names.
const reporter = `<script>
  const params = new URLSearchParams(location.search);
  const prevented = params.getAll('prevent');
  const send = (fields) => fetch('/report?' + new URLSearchParams(
      {page: location.pathname + location.search, ...fields}));
  const keys = JSON.parse(sessionStorage.getItem('keys') ?? '[]');
  const loads = Number(sessionStorage.getItem('loads') ?? 0) + 1;
  sessionStorage.setItem('loads', loads);
  addEventListener('pageshow', () => send({shown: loads, keys: keys.join(' '), width: innerWidth}));
  addEventListener('keydown', (event) => {
    const taken = prevented.includes(event.key);
    if (taken) event.preventDefault();
    keys.push(event.key);
    sessionStorage.setItem('keys', JSON.stringify(keys));
    send({key: event.key, taken});
  });
  addEventListener('resize', () => send({width: innerWidth}));
  document.addEventListener('selectionchange', () => {
    const node = getSelection().anchorNode;
    const element = node?.nodeType === Node.TEXT_NODE ? node.parentElement : node;
    if (element?.id) send({selected: element.id, text: getSelection().toString()});
  });
  addEventListener('click', (event) => event.target.id === 'next' && location.assign('/second'));
</script>`;

const cacheHeaders = [];
const pages = {
  '/first': (request, response) => {
    cacheHeaders.push(request.headers['cache-control'] ?? '');
    response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
    response.end(`<!doctype html><title>First</title>
      <p id="next" style="height: 200px; background: #ddd">first page</p>
      <p id="n1">needle one</p><p id="n2">needle two</p><p id="n3">needle three</p>${reporter}`);
  },
  '/second': `<!doctype html><title>Second</title><p>second page</p>${reporter}`,
};

const {xvfb, server} = xvfbAndPageServer(pages);

const reports = (field) =>
    server.requests.filter((r) => r.path === '/report' && r.params.has(field));
const lastReport = (field) => reports(field).at(-1);

/** Waits for a report with `field` after the first `seen` ones that `accept` holds for. */
function nextReport(field, seen, accept = () => true) {
  return waitFor(
      () => reports(field).slice(seen).find((r) => accept(r.params))?.params,
      `a report of ${field}`);
}

async function withExample(address, body) {
  server.requests.length = 0;
  cacheHeaders.length = 0;
  const example = startExample(xvfb.display, [address, '--title', title]);
  try {
    await nextReport('shown', 0);
    const id = await exampleWindow(xvfb.display, title);
    await body(id);
  } finally {
    await example.stop();
  }
}

test('Ctrl+Plus, Ctrl+Minus, Ctrl+0 and Ctrl+wheel zoom the page', async () => {
  await withExample(`${server.origin}/first`, async (id) => {
    const initial = Number(lastReport('shown').params.get('width'));
    const zoomed = async (key, accept) => {
      const seen = reports('width').length;
      if (key === 'wheel-up') {
        await xdotool(xvfb.display, 'mousemove', '--window', id, '300', '300');
        await xdotool(xvfb.display, 'keydown', 'ctrl', 'click', '4', 'keyup', 'ctrl');
      } else {
        await press(xvfb.display, id, key);
      }
      const width = Number(
          (await nextReport('width', seen, (p) => accept(Number(p.get('width'))))).get('width'));
      return width;
    };
    assert.ok(await zoomed('ctrl+plus', (w) => w < initial), 'zoomed in, the page is narrower');
    assert.equal(await zoomed('ctrl+0', (w) => w === initial), initial);
    assert.ok(await zoomed('ctrl+minus', (w) => w > initial), 'zoomed out, the page is wider');
    assert.equal(await zoomed('ctrl+0', (w) => w === initial), initial);
    assert.ok(await zoomed('wheel-up', (w) => w < initial), 'the wheel zooms in');
  });
});

test('Ctrl+P opens the print dialog', async () => {
  await withExample(`${server.origin}/first`, async (id) => {
    await press(xvfb.display, id, 'ctrl+p');
    const dialog = await waitForWindow(xvfb.display, 'Print');
    await press(xvfb.display, dialog, 'Escape');
    await waitFor(
        async () => ((await windowsNamed(xvfb.display, 'Print')).length === 0 ? true : undefined),
        'the print dialog to close');
  });
});

test('Ctrl+F and F3 find on the page; Escape closes the find bar', async () => {
  await withExample(`${server.origin}/first`, async (id) => {
    await press(xvfb.display, id, 'ctrl+f');
    await xdotool(xvfb.display, 'type', '--delay', '50', 'needle');
    // The bar finds as it is typed into: "n", "ne", ... "needle".
    await nextReport(
        'selected', 0, (p) => p.get('selected') === 'n1' && p.get('text') === 'needle');
    for (const [key, element] of [['F3', 'n2'], ['Return', 'n3'], ['F3', 'n1']]) {
      const seen = reports('selected').length;
      await press(xvfb.display, id, key);
      assert.equal((await nextReport('selected', seen)).get('selected'), element, key);
    }
    assert.deepEqual(
        reports('key').map((r) => r.params.get('key')), ['Control', 'f'],
        'what was typed into the bar did not reach the page');
    await press(xvfb.display, id, 'Escape', 'x');
    await nextReport('key', 0, (p) => p.get('key') === 'x');
  });
});
