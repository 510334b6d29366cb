// A page process that dies leaves a page that says so, in a new process, and a reload brings the
// page back the usual way; the application itself runs on.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {xvfbAndPageServer} from '../support/file_fixture.mjs';
import {webProcesses} from '../support/processes.mjs';
import {startExample} from '../support/shell_example.mjs';
import {waitFor} from '../support/waits.mjs';
import {pressKey, waitForWindow} from '../support/x11.mjs';

const {xvfb, server} =
    xvfbAndPageServer({'/page': '<!doctype html><title>Kept page</title><p>the page</p>'});

test(
    'after its page process is killed the view offers a reload that brings the page back',
    async () => {
      const address = `${server.origin}/page`;
      const example = startExample(xvfb.display, [
        address,
        '--title',
        'Recovering',
        '--evaluate',
        `fetch(${JSON.stringify(server.origin)} + '/report?title=' + ` +
            'encodeURIComponent(document.title))',
      ]);
      const titles = () =>
          server.requests.filter((r) => r.path === '/report').map((r) => r.params.get('title'));
      const finished = () => example.lines.filter((l) => l === `page-load finished ${address}`);
      try {
        const window = await waitForWindow(xvfb.display, 'Recovering');
        await waitFor(() => (titles().length === 1 ? true : undefined), 'the page\'s report');
        const [killed] = webProcesses(example.pid);
        assert.ok(killed, 'the view has a page process');
        process.kill(killed, 'SIGKILL');

        // The page that says what happened, for the address that was showing.
        await waitFor(() => (finished().length === 2 ? true : undefined), 'the page in its place');
        await waitFor(() => (titles().length === 2 ? true : undefined), 'its report');
        assert.equal(titles()[1], 'Page stopped');
        const [replacement] = webProcesses(example.pid);
        assert.ok(replacement !== undefined && replacement !== killed, 'a new page process');
        assert.ok(example.running(), 'the application runs on');

        // Its Reload button has the focus.
        await pressKey(xvfb.display, window, 'Return');
        await waitFor(() => (titles().length === 3 ? true : undefined), 'the reloaded page');
        assert.equal(titles()[2], 'Kept page');
        assert.equal(finished().length, 3);
        assert.equal(server.requests.filter((r) => r.path === '/page').length, 2);
        assert.ok(example.running());
      } finally {
        await example.stop();
      }
    });
