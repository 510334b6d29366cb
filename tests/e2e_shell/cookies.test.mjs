// Cookies in the profile: those that carry an expiry outlive every way a run ends, session
// cookies do not.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {xvfbAndPageServer} from '../support/file_fixture.mjs';
import {exampleHome, startExample} from '../support/shell_example.mjs';
import {requestClose, waitForWindow} from '../support/x11.mjs';

const day = 24 * 60 * 60;
const pages = {
  // Two cookies from the response and two from the script, one of each kind with an expiry;
  // then a request that shows which of them the engine sends.
  '/set': (request, response) => {
    response.writeHead(200, {
      'Content-Type': 'text/html; charset=utf-8',
      'Set-Cookie': [`header_kept=1; Max-Age=${day}; Path=/`, 'header_session=1; Path=/'],
    });
    response.end(`<!doctype html><title>Set</title><script>
      document.cookie = 'script_kept=1; max-age=${day}; path=/';
      document.cookie = 'script_session=1; path=/';
      fetch('/cookies?run=set');
    </script>`);
  },
  '/check': '<!doctype html><title>Check</title><script>fetch("/cookies?run=check")</script>',
};

const {xvfb, server} = xvfbAndPageServer(pages);

const cookieNames = (headers) => (headers.cookie ?? '')
                                     .split(';')
                                     .map((pair) => pair.trim().split('=')[0])
                                     .filter(Boolean)
                                     .sort();

const endings = {
  'the window is closed': async () => {
    await requestClose(xvfb.display, await waitForWindow(xvfb.display, 'Paneway example'));
  },
  'SIGTERM ends the session': async (example) => example.signal('SIGTERM'),
  'SIGHUP ends the session': async (example) => example.signal('SIGHUP'),
  'SIGKILL ends it': async (example) => example.signal('SIGKILL'),
};

for (const [ending, end] of Object.entries(endings)) {
  test(`cookies with an expiry outlive a run that ${ending}; session cookies do not`, async () => {
    const home = exampleHome();
    try {
      server.requests.length = 0;
      const first = startExample(xvfb.display, [`${server.origin}/set`], {}, {home});
      try {
        // Once the engine sends all four, its network process holds them.
        const set = await server.waitForRequest(
            '/cookies',
            (params, headers) => params.get('run') === 'set' && cookieNames(headers).length === 4);
        assert.deepEqual(
            cookieNames(set.headers),
            ['header_kept', 'header_session', 'script_kept', 'script_session']);
        await end(first);
        assert.deepEqual(
            await first.exited(),
            ending.startsWith('SIGKILL') ? {code: null, signal: 'SIGKILL'} :
                                           {code: 0, signal: null});
      } finally {
        await first.stop();
      }

      const second = startExample(xvfb.display, [`${server.origin}/check`], {}, {home});
      try {
        const check =
            await server.waitForRequest('/cookies', (params) => params.get('run') === 'check');
        assert.deepEqual(cookieNames(check.headers), ['header_kept', 'script_kept']);
      } finally {
        await second.stop();
      }
    } finally {
      home.remove();
    }
  });
}
