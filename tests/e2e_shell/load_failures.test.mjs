// Loads that start in a page and never commit, as the page-load hook hears them.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {xvfbAndPageServer} from '../support/file_fixture.mjs';
import {unusedAddress} from '../support/loopback.mjs';
import {startPageServer} from '../support/page_server.mjs';
import {startExample} from '../support/shell_example.mjs';
import {waitFor} from '../support/waits.mjs';

// A page that leads its top-level document to the address its query names, and stops a load
// that the server holds open a while later (requests of its own would be cancelled with it).
const navigate = `<!doctype html><title>Navigate</title><script>
  const target = new URLSearchParams(location.search).get('to');
  location.href = target;
  if (target.endsWith('/hanging')) setTimeout(() => window.stop(), 2000);
</script>`;
const hanging = () => {};  // no answer, until the server closes
const noContent = (request, response) => {
  response.writeHead(204);
  response.end();
};
const attachment = (request, response) => {
  response.writeHead(200, {
    'Content-Type': 'application/octet-stream',
    'Content-Disposition': 'attachment; filename="data.bin"',
  });
  response.end('attachment bytes');
};

const {xvfb, server} = xvfbAndPageServer({
  '/navigate': navigate,
  '/hanging': hanging,
  '/no-content': noContent,
  '/attachment': attachment
});

function pageLoadLines(example) {
  return example.lines.filter((line) => line.startsWith('page-load'));
}

// Loads from a page of another origin into the server's origin that never commit. Only a load
// that the engine answers with its error page is reported with its own address; one that was
// called off leaves the view on the page that started it, and that page is what is reported.
test('a load that never commits is reported with the address the view shows', async (t) => {
  // Another port of the same host: another origin of the same site, which one page process
  // serves, as for the application's own pages.
  const other = await startPageServer({'/navigate': navigate});
  t.after(() => other.stop());
  const closed = await unusedAddress('/closed');
  const cases = [
    {name: 'stopped by the page', target: `${server.origin}/hanging`, errorPage: false},
    {name: 'answered 204', target: `${server.origin}/no-content`, errorPage: false},
    {name: 'turned into a download', target: `${server.origin}/attachment`, errorPage: false},
    {name: 'failed to connect', target: closed, errorPage: true},
  ];
  for (const {name, target, errorPage} of cases) {
    const start = `${other.origin}/navigate?to=${encodeURIComponent(target)}`;
    server.requests.length = 0;
    const example = startExample(xvfb.display, [start]);
    try {
      const finished = () =>
          pageLoadLines(example).filter((l) => l.startsWith('page-load finished'));
      await waitFor(
          () => (finished().length >= 2 ? true : undefined), `${name}: two loads finished`);
      assert.deepEqual(
          finished().slice(0, 2),
          [`page-load finished ${start}`, `page-load finished ${errorPage ? target : start}`],
          name);
      if (!errorPage) {
        assert.ok(
            server.requests.some((r) => target.endsWith(r.path)), `${name}: the load was sent`);
      }
    } finally {
      await example.stop();
    }
  }
});
