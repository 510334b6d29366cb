// The loopback web application that the demo shows and the end-to-end tests drive. One state,
// served on two listeners: the application's own origin and a second origin (another port), so
// pages can be loaded, framed and reported from either. Pages report to the server what they see
// (POST /api/report) and take their next step from it (GET /api/next), which is how a test leads
// the program's browser view from page to page.
import {EventEmitter, once} from 'node:events';
import {readFile} from 'node:fs/promises';
import http from 'node:http';
import {createRequire} from 'node:module';

import {portHolder} from '../support/loopback.mjs';

import {MultipartError, parseMultipart} from './multipart.mjs';
import {resultPage} from './result_page.mjs';
import {uploadRecord} from './upload_record.mjs';

const publicDir = new URL('public/', import.meta.url);
const maxBodyBytes = 64 * 1024 * 1024;
const nextStepWaitMs = 15000;
const contentTypes = {
  html: 'text/html; charset=utf-8',
  js: 'text/javascript; charset=utf-8',
  css: 'text/css; charset=utf-8',
};

function bootstrapStylesheet() {
  try {
    return createRequire(import.meta.url).resolve('bootstrap/dist/css/bootstrap.min.css');
  } catch {
    return null;
  }
}

class HttpError extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}

async function readBody(request) {
  const chunks = [];
  let length = 0;
  for await (const chunk of request) {
    length += chunk.length;
    if (length > maxBodyBytes)
      throw new HttpError(413, `the body is larger than ${maxBodyBytes} bytes`);
    chunks.push(chunk);
  }
  return Buffer.concat(chunks);
}

function listen(server, host, port) {
  return new Promise((resolve, reject) => {
    server.once('error', (error) => {
      // A fixed port that is taken: name its holder, so a clash with another program shows as one.
      const holder = error.code === 'EADDRINUSE' && port !== 0 ? `; held by: ${portHolder(port)}` : '';
      reject(new Error(`cannot listen on ${host}:${port}: ${error.message}${holder}`));
    });
    server.listen(port, host, () => resolve(server.address().port));
  });
}

/**
 * Starts the application on `host` at `port` (0: a free one) and its second origin at `otherPort`.
 * The returned object holds the logs (requests, reports, uploads, pings), `enqueue(step)` for the
 * pages' next steps ({goto: address} | {reload: true} | {act: name}), bounded waits on the logs,
 * and `close()`.
 */
export async function startWebApp({host = '127.0.0.1', port = 0, otherPort = 0} = {}) {
  const events = new EventEmitter();
  const app = {
    requests: [],
    reports: [],
    uploads: [],
    pings: [],
    steps: [],
    stepWaiters: [],
    events,
  };
  const stylesheet = bootstrapStylesheet();

  const servers = [http.createServer(), http.createServer()];
  const sockets = new Set();
  for (const server of servers) {
    server.on('connection', (socket) => {
      sockets.add(socket);
      socket.once('close', () => sockets.delete(socket));
    });
  }
  const appPort = await listen(servers[0], host, port);
  const secondPort = await listen(servers[1], host, otherPort);
  app.origin = `http://${host}:${appPort}`;
  app.otherOrigin = `http://${host}:${secondPort}`;
  app.port = appPort;
  app.otherPort = secondPort;

  const fill = (text, ownOrigin) =>
      text.replaceAll('{{appOrigin}}', app.origin)
          .replaceAll('{{otherOrigin}}', ownOrigin === app.origin ? app.otherOrigin : app.origin);

  function record(list, kind, entry) {
    list.push(entry);
    events.emit(kind, entry);
  }

  function takeStep(request, response) {
    if (app.steps.length > 0) return sendJson(response, 200, app.steps.shift());
    const waiter = {response, timer: null};
    waiter.timer = setTimeout(() => {
      app.stepWaiters.splice(app.stepWaiters.indexOf(waiter), 1);
      response.writeHead(204).end();
    }, nextStepWaitMs);
    request.once('close', () => {
      if (response.writableEnded) return;
      clearTimeout(waiter.timer);
      const index = app.stepWaiters.indexOf(waiter);
      if (index >= 0) app.stepWaiters.splice(index, 1);
    });
    app.stepWaiters.push(waiter);
  }

  app.enqueue = (step) => {
    const waiter = app.stepWaiters.shift();
    if (!waiter) return void app.steps.push(step);
    clearTimeout(waiter.timer);
    sendJson(waiter.response, 200, step);
  };

  async function serveFile(response, name, ownOrigin) {
    const match = /^\/([a-z0-9_-]+)\.(html|js|css)$/.exec(name);
    if (!match) throw new HttpError(404, `no page ${name}`);
    let text;
    try {
      text = await readFile(new URL(`${match[1]}.${match[2]}`, publicDir), 'utf8');
    } catch {
      throw new HttpError(404, `no page ${name}`);
    }
    response.writeHead(200, {'content-type': contentTypes[match[2]], 'cache-control': 'no-store'});
    response.end(fill(text, ownOrigin));
  }

  async function handle(request, response, ownOrigin) {
    const url = new URL(request.url, ownOrigin);
    const route = `${request.method} ${url.pathname}`;
    record(
        app.requests, 'request',
        {method: request.method, origin: ownOrigin, path: url.pathname, search: url.search});
    if (url.pathname.startsWith('/api/')) response.setHeader('access-control-allow-origin', '*');

    switch (route) {
      case 'GET /':
        return serveFile(response, '/index.html', ownOrigin);
      case 'GET /bootstrap.min.css':
        if (!stylesheet) throw new HttpError(404, 'bootstrap is not installed (run scripts/setup)');
        response.writeHead(200, {'content-type': contentTypes.css});
        return response.end(await readFile(stylesheet));
      case 'POST /upload': {
        const body = await readBody(request);
        let parsed;
        try {
          parsed = parseMultipart(body, request.headers['content-type']);
        } catch (error) {
          if (error instanceof MultipartError)
            throw new HttpError(400, `malformed upload: ${error.message}`);
          throw error;
        }
        const upload = uploadRecord(parsed, ownOrigin);
        record(app.uploads, 'upload', upload);
        response.writeHead(200, {'content-type': contentTypes.html});
        return response.end(resultPage(upload));
      }
      case 'GET /api/uploads':
        return sendJson(response, 200, app.uploads);
      case 'GET /api/reports':
        return sendJson(response, 200, app.reports);
      case 'POST /api/report': {
        let report;
        try {
          report = JSON.parse((await readBody(request)).toString('utf8'));
        } catch {
          throw new HttpError(400, 'a report must be a JSON object');
        }
        if (typeof report !== 'object' || report === null)
          throw new HttpError(400, 'a report must be a JSON object');
        record(app.reports, 'report', {...report, received: Date.now()});
        return response.writeHead(204).end();
      }
      case 'GET /api/next':
        return takeStep(request, response);
      case 'POST /api/ping':
      case 'GET /api/ping':
        record(app.pings, 'ping', {at: performance.now(), origin: ownOrigin});
        return response.writeHead(204).end();
      case 'GET /hangup':
        // Closing the connection without an answer makes the load fail in the browser.
        return request.socket.destroy();
      default:
        if (request.method !== 'GET')
          throw new HttpError(405, `${request.method} is not served here`);
        return serveFile(response, url.pathname, ownOrigin);
    }
  }

  for (const [index, server] of servers.entries()) {
    const ownOrigin = index === 0 ? app.origin : app.otherOrigin;
    server.on('request', (request, response) => {
      handle(request, response, ownOrigin).catch((error) => {
        const status = error instanceof HttpError ? error.status : 500;
        if (response.headersSent) return void response.destroy();
        response.writeHead(status, {'content-type': 'text/plain; charset=utf-8'});
        response.end(`${error.message}\n`);
      });
    });
  }

  /** Resolves with the first entry of `kind` (report, upload, ping, request) that `matches`. */
  app.waitFor = async (kind, matches, {timeoutMs = 20000, what = kind} = {}) => {
    const list =
        {report: app.reports, upload: app.uploads, ping: app.pings, request: app.requests}[kind];
    const found = list.find(matches);
    if (found) return found;
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), timeoutMs);
    try {
      for (;;) {
        const [entry] = await once(events, kind, {signal: controller.signal});
        if (matches(entry)) return entry;
      }
    } catch (error) {
      if (controller.signal.aborted) throw new Error(`no ${what} within ${timeoutMs} ms`);
      throw error;
    } finally {
      clearTimeout(timer);
    }
  };

  app.close = async () => {
    for (const waiter of app.stepWaiters.splice(0)) clearTimeout(waiter.timer);
    for (const socket of sockets) socket.destroy();
    await Promise.all(servers.map((server) => new Promise((resolve) => server.close(resolve))));
  };

  return app;
}

function sendJson(response, status, value) {
  response.writeHead(status, {'content-type': 'application/json', 'cache-control': 'no-store'});
  response.end(JSON.stringify(value));
}
