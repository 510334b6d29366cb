// The page and the harness that both browser-key suites drive: one Xvfb and page server per
// file, the example on a page that reports every load, key, resize and selection.
import {xvfbAndPageServer} from '../support/file_fixture.mjs';
import {startExample} from '../support/shell_example.mjs';
import {waitFor} from '../support/waits.mjs';

import {exampleWindow} from './view_input.mjs';

/**
 * Opens the fixture for the calling test file: its Xvfb and page server, the requests' cache
 * headers, report lookups and `withExample(address, body)`, which runs the example on `address`
 * and calls `body` with its window once the page has shown.
 */
export function browserKeysFixture() {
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

  const lastReport = (field) => reports(field).at(-1);
  return {xvfb, server, cacheHeaders, reports, lastReport, nextReport, withExample};
}
