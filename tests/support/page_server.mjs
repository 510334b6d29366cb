// A loopback web server of a test's own: serves a table of pages and records every request.
import {createServer} from 'node:http';

import {waitFor} from './waits.mjs';

/**
 * Serves `routes` (path -> HTML text, or a function of (request, response)) on 127.0.0.1 at a
 * free port and records every request as {path, params, headers}.
 */
export async function startPageServer(routes) {
  const requests = [];
  const server = createServer((request, response) => {
    const address = new URL(request.url, 'http://127.0.0.1');
    requests.push({path: address.pathname, params: address.searchParams, headers: request.headers});
    const route = routes[address.pathname];
    if (typeof route === 'function') return route(request, response);
    response.writeHead(
        route === undefined ? 404 : 200,
        {'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store'});
    response.end(route ?? 'not found');
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    requests,
    /** The first request to `path` whose parameters (and headers) satisfy `accept`. */
    waitForRequest: (path, accept = () => true) => waitFor(
        () => requests.find((r) => r.path === path && accept(r.params, r.headers)),
        `a request for ${path}`),
    stop: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}
