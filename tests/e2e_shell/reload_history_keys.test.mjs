// The browser's keys on the example's view: reload, reload bypassing the cache, history with the
// keys and the mouse's side buttons; a key the page takes with preventDefault stays with the page.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {xvfbAndPageServer} from '../support/file_fixture.mjs';
import {startExample} from '../support/shell_example.mjs';
import {waitFor} from '../support/waits.mjs';

import {clickAt, exampleWindow, press} from './view_input.mjs';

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

test('F5 and Ctrl+R reload; Ctrl+F5 and Ctrl+Shift+R reload bypassing the cache', async () => {
  await withExample(`${server.origin}/first`, async (id) => {
    for (const [key, bypass] of [
             ['F5', false], ['ctrl+r', false], ['ctrl+F5', true], ['ctrl+shift+r', true]]) {
      const loads = reports('shown').length;
      const requests = cacheHeaders.length;
      await press(xvfb.display, id, key);
      const shown = await nextReport('shown', loads);
      assert.equal(shown.get('shown'), String(loads + 1), key);
      assert.equal(cacheHeaders.length, requests + 1, `${key} loads the page from the server`);
      assert.equal(cacheHeaders.at(-1) === 'no-cache', bypass, `${key}: ${cacheHeaders.at(-1)}`);
    }
  });
});

test('a key that the page takes with preventDefault stays with the page', async () => {
  await withExample(`${server.origin}/first?prevent=F5&prevent=r`, async (id) => {
    await press(xvfb.display, id, 'F5');
    await nextReport('key', 0, (params) => params.get('key') === 'F5');
    await press(xvfb.display, id, 'ctrl+r');
    await nextReport('key', 0, (params) => params.get('key') === 'r');
    // Ctrl+Shift+R is not taken (its key is "R"): its reload is the first since the start.
    await press(xvfb.display, id, 'ctrl+shift+r');
    const shown = await nextReport('shown', 1);
    assert.equal(shown.get('keys'), 'F5 Control r Control Shift R');
    assert.equal(shown.get('shown'), '2', 'F5 and Ctrl+R, which the page took, did not reload');
  });
});

test('Alt+Left, Alt+Right and the mouse\'s side buttons move in history', async () => {
  await withExample(`${server.origin}/first`, async (id) => {
    await clickAt(xvfb.display, id, 100, 60);
    let seen = 1;
    const arrive = async (page) => {
      const shown = await nextReport('shown', seen);
      seen = reports('shown').length;
      assert.equal(shown.get('page'), page);
    };
    await arrive('/second');
    await press(xvfb.display, id, 'alt+Left');
    await arrive('/first');
    await press(xvfb.display, id, 'alt+Right');
    await arrive('/second');
    await clickAt(xvfb.display, id, 300, 300, 8);
    await arrive('/first');
    await clickAt(xvfb.display, id, 300, 300, 9);
    await arrive('/second');
  });
});
