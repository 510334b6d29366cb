// What most test files of the shell's and the bridge's suites share: one Xvfb and one page server
// for all the tests of the file.
import {after, before} from 'node:test';

import {startPageServer} from './page_server.mjs';
import {startXvfb} from './xvfb.mjs';

/**
 * Starts an Xvfb and a server of `routes` (see startPageServer) before the first test of the
 * calling file and stops them after its last. Returns {xvfb, server}: two objects that hold the
 * handles from the moment the file's tests run.
 */
export function xvfbAndPageServer(routes) {
  const xvfb = {};
  const server = {};
  before(async () => {
    Object.assign(xvfb, await startXvfb());
    Object.assign(server, await startPageServer(routes));
  });
  after(async () => {
    await server.stop?.();
    await xvfb.stop?.();
  });
  return {xvfb, server};
}
