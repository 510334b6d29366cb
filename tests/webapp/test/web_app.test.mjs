import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import net from 'node:net';
import {after, before, test} from 'node:test';

import {startWebApp} from '../web_app.mjs';

const fixture = (name) => readFileSync(new URL(`fixtures/${name}`, import.meta.url));

let app;
before(async () => {
  app = await startWebApp();
});
after(() => app.close());

test('shows and logs what an upload brought: names, types, bytes, pixel sizes', async () => {
  const png = fixture('png_3x2.png');
  const jpeg = fixture('jpeg_progressive_5x4.jpg');
  const form = new FormData();
  form.append('notiz', 'Zaun <hinten>');
  form.append('pictures', new File([png], 'zaun & tor.png', {type: 'image/png'}));
  form.append('pictures', new File([jpeg], 'hof.jpg', {type: 'image/jpeg'}));
  form.append('pictures', new File(['abc'], 'liste.txt', {type: 'text/plain'}));

  const response = await fetch(`${app.origin}/upload`, {method: 'POST', body: form});
  assert.equal(response.status, 200);
  const page = await response.text();
  const row = (...cells) => `<tr><td>${cells[0]}</td><td>${cells[1]}</td>` +
      `<td class="text-end">${cells[2]}</td><td class="text-end">${cells[3]}</td></tr>`;
  for (const expected
           of [row('zaun &amp; tor.png', 'image/png', 277, '3 × 2'),
               row('hof.jpg', 'image/jpeg', 291, '5 × 4'),
               row('liste.txt', 'text/plain', 3, '–'),
  ]) {
    assert.ok(page.includes(expected), expected);
  }
  assert.match(page, /Notiz: Zaun &lt;hinten&gt;/);

  const log = await (await fetch(`${app.origin}/api/uploads`)).json();
  assert.deepEqual(log.at(-1).files, [
    {field: 'pictures', name: 'zaun & tor.png', type: 'image/png', bytes: 277, width: 3, height: 2},
    {field: 'pictures', name: 'hof.jpg', type: 'image/jpeg', bytes: 291, width: 5, height: 4},
    {field: 'pictures', name: 'liste.txt', type: 'text/plain', bytes: 3, width: null, height: null},
  ]);
  assert.deepEqual(log.at(-1).fields, [{name: 'notiz', value: 'Zaun <hinten>'}]);
});

test('leaves out the part of a file input that was left empty', async () => {
  const body = '--b\r\nContent-Disposition: form-data; name="pictures"; filename=""\r\n' +
      'Content-Type: application/octet-stream\r\n\r\n\r\n--b--\r\n';
  const response = await fetch(`${app.origin}/upload`, {
    method: 'POST',
    body,
    headers: {'content-type': 'multipart/form-data; boundary=b'},
  });
  assert.match(await response.text(), /Keine Datei empfangen/);
  assert.deepEqual(app.uploads.at(-1).files, []);
});

test('answers a malformed upload with 400 and the reason', async () => {
  const response = await fetch(`${app.origin}/upload`, {
    method: 'POST',
    body: 'x',
    headers: {'content-type': 'multipart/form-data; boundary=b'},
  });
  assert.equal(response.status, 400);
  assert.equal(await response.text(), 'malformed upload: the body does not contain the boundary\n');
});

test('fills each origin into the pages it serves, both listeners sharing one state', async () => {
  const fromApp = await (await fetch(`${app.origin}/frames.html`)).text();
  const fromOther = await (await fetch(`${app.otherOrigin}/frames.html`)).text();
  assert.match(fromApp, new RegExp(`src="${app.otherOrigin}/frame.html\\?camera"`));
  assert.match(fromOther, new RegExp(`src="${app.origin}/frame.html\\?camera"`));
  const probe = await (await fetch(`${app.otherOrigin}/probe.js`)).text();
  assert.match(probe, new RegExp(`const appOrigin = '${app.origin}'`));
  assert.ok(app.requests.some((r) => r.origin === app.otherOrigin && r.path === '/frames.html'));
});

test('serves only the files it has', async () => {
  for (const path of ['/nope.html', '/../web_app.mjs', '/%2e%2e/web_app.mjs', '/probe.js.map']) {
    assert.equal((await fetch(`${app.origin}${path}`)).status, 404, path);
  }
  assert.equal(
      (await fetch(`${app.origin}/api/report`, {method: 'POST', body: 'not json'})).status, 400);
  assert.equal((await fetch(`${app.origin}/plain.html`, {method: 'DELETE'})).status, 405);
});

test('hands each queued step to one waiting page, in order', async () => {
  const waiting = fetch(`${app.origin}/api/next`);
  await app.waitFor('request', (r) => r.path === '/api/next');
  app.enqueue({goto: '/plain.html'});
  app.enqueue({reload: true});
  const first = await waiting;
  assert.equal(first.headers.get('access-control-allow-origin'), '*');
  assert.deepEqual(await first.json(), {goto: '/plain.html'});
  assert.deepEqual(await (await fetch(`${app.otherOrigin}/api/next`)).json(), {reload: true});
});

test('logs reports and lets a wait find them', async () => {
  const found = app.waitFor('report', (r) => r.doc === 'd1');
  await fetch(
      `${app.origin}/api/report`,
      {method: 'POST', body: JSON.stringify({kind: 'page', doc: 'd1'})});
  assert.equal((await found).kind, 'page');
  await assert.rejects(
      app.waitFor('report', (r) => r.doc === 'never', {timeoutMs: 50}), /no report within 50 ms/);
});

test('closes the connection without an answer on /hangup', async () => {
  await assert.rejects(fetch(`${app.origin}/hangup`));
});

test('listens on exactly the port it is given, and says why it cannot', async () => {
  const probe = net.createServer().listen(0, '127.0.0.1');
  await new Promise((resolve) => probe.once('listening', resolve));
  const {port} = probe.address();
  await assert.rejects(
      startWebApp({port}),
      new RegExp(`cannot listen on 127.0.0.1:${port}: .*EADDRINUSE.*held by: .*pid=${process.pid}`));
  probe.close();
  await new Promise((resolve) => probe.once('close', resolve));
  const fixed = await startWebApp({port});
  assert.equal(fixed.origin, `http://127.0.0.1:${port}`);
  await fixed.close();
});
