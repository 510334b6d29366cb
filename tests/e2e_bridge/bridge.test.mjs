// The bridge and the local protocol in WebKitGTK: answers with their exact texts from a remote
// and from a local page, no answer for a wrong key, refusals of hostile messages, the page marker,
// the local pages.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {xvfbAndPageServer} from '../support/file_fixture.mjs';

import {runDriver} from './harness.mjs';

const remotePage = '<!doctype html><title>Remote</title><body>remote</body>';

// Settles a request as the page sees it: its value, its rejection, or "pending" when nothing
// came within the wait.
const settle = `
  const waitMs = 2000;
  async function settle(promise) {
    const pending = new Promise((resolve) => setTimeout(() => resolve({pending: true}), waitMs));
    return Promise.race([
      promise.then((value) => ({value}), (error) => ({error: String(error)})),
      pending,
    ]);
  }
  const bridge = window.__PANEWAY__;
`;

const requests = `${settle}
  return {
    app: await settle(bridge.request('core:app|version')),
    window: await settle(bridge.request('core:window|set_title', {title: 'x'})),
    tray: await settle(bridge.request('core:tray|new')),
    invented: await settle(bridge.request('core:window|frobnicate')),
    application: await settle(bridge.request('greet')),
    fetchWithoutHeader: await settle(bridge.request('core:channel|fetch')),
    fetchWithHeader: await settle(
        bridge.request('core:channel|fetch', {}, {headers: {'Paneway-Channel-Id': '1'}})),
  };
`;

const notAllowed = (command) => ({error: `Command ${command} not allowed by ACL`});

const {xvfb, server} = xvfbAndPageServer({'/page.html': remotePage});

describe('requests', () => {
  test('from a remote page, every command but the channel fetch is refused by the ACL', async () => {
    const result = await runDriver(xvfb.display, `${server.origin}/page.html`, requests);
    assert.deepEqual(result, {
      app: notAllowed('core:app|version'),
      window: notAllowed('core:window|set_title'),
      tray: notAllowed('core:tray|new'),
      invented: notAllowed('core:window|frobnicate'),
      application: notAllowed('greet'),
      fetchWithoutHeader: {error: 'missing channel id header'},
      fetchWithHeader: {error: 'data not found'},
    });
  });

  test('from the local page, application commands are not found', async () => {
    const result = await runDriver(xvfb.display, 'paneway://localhost/', requests);
    assert.deepEqual(result, {
      app: notAllowed('core:app|version'),
      window: notAllowed('core:window|set_title'),
      tray: notAllowed('core:tray|new'),
      invented: notAllowed('core:window|frobnicate'),
      application: {error: 'Command greet not found'},
      fetchWithoutHeader: {error: 'missing channel id header'},
      fetchWithHeader: {error: 'data not found'},
    });
  });

  test('a message with a wrong key stays unanswered', async () => {
    const script = `${settle}
      const handler = window.webkit.messageHandlers.paneway;
      const message = (key) => JSON.stringify({key, command: 'greet', args: {}, headers: {}});
      const wrong = handler.postMessage(message('0'.repeat(32)));
      const malformed = handler.postMessage('{"key":');
      const right = handler.postMessage(message(bridge.key));
      return {
        right: await settle(right),
        wrong: await settle(wrong),
        malformed: await settle(malformed),
      };
    `;
    const result = await runDriver(xvfb.display, 'paneway://localhost/', script);
    assert.deepEqual(result, {
      right: {value: JSON.stringify({ok: false, value: 'Command greet not found'})},
      wrong: {pending: true},
      malformed: {pending: true},
    });
  });
});

describe('hostile messages', () => {
  test(
      'too deep, too long or with a lone surrogate, they are refused and the bridge answers on',
      async () => {
        const script = `${settle}
          const handler = window.webkit.messageHandlers.paneway;
          const deep = (key) => '{"key":"' + key + '","command":"greet","args":' +
              '['.repeat(100000) + ']'.repeat(100000) + '}';
          return {
            deep: await settle(handler.postMessage(deep(bridge.key))),
            deepWrongKey: await settle(handler.postMessage(deep('0'.repeat(32)))),
            surrogate: await settle(bridge.request('greet', {text: '\\ud800'})),
            long: await settle(bridge.request('greet', {text: 'x'.repeat(8 * 1024 * 1024)})),
            after: await settle(bridge.request('greet')),
          };
        `;
        const result = await runDriver(xvfb.display, 'paneway://localhost/', script);
        const refused = (reason) => `request refused: ${reason}`;
        assert.deepEqual(result, {
          deep: {
            value: JSON.stringify(
                {ok: false, value: refused('the message nests deeper than 512 levels')}),
          },
          deepWrongKey: {pending: true},
          surrogate: {
            error: refused(
                'the message holds a lone surrogate, \\ud800 at byte 76; ' +
                'its strings must be well-formed Unicode'),
          },
          long: {error: refused('the message is longer than the limit of 4194304 bytes')},
          after: {error: 'Command greet not found'},
        });
      });
});

describe('page marker and bridge object', () => {
  const inspect = `
    const before = window.isPaneway;
    window.isPaneway = false;
    const deleted = delete window.isPaneway;
    let redefined = true;
    try {
      Object.defineProperty(window, 'isPaneway', {value: false});
    } catch {
      redefined = false;
    }
    const marker = Object.getOwnPropertyDescriptor(window, 'isPaneway');
    const bridge = window.__PANEWAY__;
    window.__PANEWAY__ = null;
    return {
      before,
      after: window.isPaneway,
      deleted,
      redefined,
      writable: marker.writable,
      configurable: marker.configurable,
      bridgeKept: window.__PANEWAY__ === bridge,
      frozen: Object.isFrozen(bridge),
      windowLabel: bridge.windowLabel,
      viewLabel: bridge.viewLabel,
      pattern: bridge.pattern,
      keyIsHex: /^[0-9a-f]{32}$/.test(bridge.key),
      prototypeFrozen: Object.isFrozen(Object.prototype),
    };
  `;
  const expected = {
    before: true,
    after: true,
    deleted: false,
    redefined: false,
    writable: false,
    configurable: false,
    bridgeKept: true,
    frozen: true,
    windowLabel: 'main',
    viewLabel: 'main-view',
    pattern: 'brownfield',
    keyIsHex: true,
  };

  test('a remote page is marked, read-only, and carries the frozen bridge', async () => {
    const result = await runDriver(xvfb.display, `${server.origin}/page.html`, inspect);
    assert.deepEqual(result, {...expected, prototypeFrozen: false});
  });

  test('with prototype freezing the prototype is frozen and requests still work', async () => {
    const script = `${settle}
      return {
        prototypeFrozen: Object.isFrozen(Object.prototype),
        fetch: await settle(bridge.request('core:channel|fetch', {},
                                           {headers: {'Paneway-Channel-Id': '1', toString: 'x'}})),
      };
    `;
    const result = await runDriver(xvfb.display, 'paneway://localhost/', script, ['--freeze']);
    assert.deepEqual(result, {prototypeFrozen: true, fetch: {error: 'data not found'}});
  });
});

describe('local protocol', () => {
  const page = `return {
    title: document.title,
    lang: document.documentElement.lang,
    contentType: document.contentType,
    marked: window.isPaneway === true,
  };`;
  const served = {title: 'Tolvane Desktop', lang: 'de', contentType: 'text/html', marked: true};

  for (const path of ['/', '/index', '/index.html', '/no/such/page', '/%2e%2e/secret']) {
    test(`serves the page for ${path}`, async () => {
      assert.deepEqual(await runDriver(xvfb.display, `paneway://localhost${path}`, page), served);
    });
  }

  const fetched = `
    const response = await fetch('/index.html');
    return {
      status: response.status,
      contentType: response.headers.get('content-type'),
      configured: response.headers.get('x-frame-options'),
      length: (await response.text()).length,
    };
  `;

  test('a fetched file carries its content type', async () => {
    assert.deepEqual(await runDriver(xvfb.display, 'paneway://localhost/', fetched),
                     {status: 200, contentType: 'text/html', configured: null, length: 226});
  });

  test('configured response headers go with every file', async () => {
    const result = await runDriver(xvfb.display, 'paneway://localhost/', fetched,
                                   ['--header', 'X-Frame-Options:DENY']);
    assert.deepEqual(result, {status: 200, contentType: 'text/html', configured: 'DENY', length: 226});
  });

  test('answers another host with not found', async () => {
    const script = `return {text: document.body.textContent, marked: window.isPaneway === true};`;
    assert.deepEqual(await runDriver(xvfb.display, 'paneway://elsewhere/', script),
                     {text: 'not found', marked: true});
  });
});
