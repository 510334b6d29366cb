// The bridge as the shell itself installs it, in the shell's example program: the labels of the
// window it built, and the same answers as the bridge gives on its own.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {xvfbAndPageServer} from '../support/file_fixture.mjs';

import {pageReports, runExample} from './harness.mjs';

const reports = pageReports();
const {xvfb, server} = xvfbAndPageServer(
    {'/page.html': '<!doctype html><title>Remote</title><body></body>', ...reports.routes});

// Evaluated by the example once the page has loaded: asks the host and reports to the server.
const reportingScript = (origin) => `(async () => {
  const bridge = window.__PANEWAY__;
  const outcome = (promise) => promise.then((value) => ({value}), (error) => ({error: String(error)}));
  const report = {
    marked: window.isPaneway === true,
    windowLabel: bridge.windowLabel,
    viewLabel: bridge.viewLabel,
    app: await outcome(bridge.request('core:app|version')),
    application: await outcome(bridge.request('greet')),
    fetch: await outcome(bridge.request('core:channel|fetch')),
  };
  await fetch(${JSON.stringify(origin)} + '/report',
              {method: 'POST', mode: 'no-cors', body: JSON.stringify(report)});
})();`;

const common = {
  marked: true,
  windowLabel: 'main',
  viewLabel: 'main',
  app: {error: 'Command core:app|version not allowed by ACL'},
  fetch: {error: 'missing channel id header'},
};

test('a remote page in the shell is refused by the ACL', async () => {
  const report = await runExample(xvfb.display, reports, `${server.origin}/page.html`,
                                  reportingScript(server.origin));
  assert.deepEqual(report, {...common, application: {error: 'Command greet not allowed by ACL'}});
});

test('the local page in the shell finds no application command', async () => {
  const report = await runExample(xvfb.display, reports, 'paneway://localhost/',
                                  reportingScript(server.origin));
  assert.deepEqual(report, {...common, application: {error: 'Command greet not found'}});
});
