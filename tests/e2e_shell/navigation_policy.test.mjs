// The view's navigation policy in the real engine: a link of a scheme the view cannot show keeps
// the page and offers the address to the desktop's handler; a frame of another origin cannot lead
// the top page away without a user gesture, while same-origin frames and clicks still can.
import assert from 'node:assert/strict';
import {chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import {xvfbAndPageServer} from '../support/file_fixture.mjs';
import {startPageServer} from '../support/page_server.mjs';
import {temporaryFolder} from '../support/program_env.mjs';
import {startExample} from '../support/shell_example.mjs';
import {waitFor} from '../support/waits.mjs';

import {clickAt, exampleWindow, press, pressUntil} from './view_input.mjs';

const title = 'Navigation policy';

// Reports each load and each key; its links fill the top of the page, one above the other.
const linksPage = `<!doctype html><title>Links</title>
  <style>a { display: block; height: 100px; font-size: 40px; }</style>
  <a id="tel" href="tel:+4930123456">call</a>
  <a id="mail" href="mailto:someone@example.invalid?subject=Hi">write</a>
  <script>
    const doc = Math.random().toString(36).slice(2);
    fetch('/report?loaded=' + doc);
    addEventListener('keydown', (event) => fetch('/report?key=' + event.key + '&doc=' + doc));
  </script>`;

const pages = {
  '/links': linksPage,
  // Frames the page named in its query, which then navigates the top page: after a moment
  // without a gesture, or when clicked.
  '/framed': (request, response) => {
    const frame = new URL(request.url, 'http://x').searchParams.get('frame');
    response.writeHead(
        200, {'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store'});
    response.end(`<!doctype html><title>Framed</title>
      <iframe src="${
        frame}" style="position: absolute; left: 0; top: 0; width: 400px; height: 300px; border: 0"></iframe>
      <script>
        addEventListener('keydown', (event) => fetch('/report?key=' + event.key));
      </script>`);
  },
  '/left': '<!doctype html><title>Left</title><script>fetch("/report?top=left")</script>',
};

// The frame's page, served from either origin: it navigates the top page to `to`.
const framePage = (request, response) => {
  const params = new URL(request.url, 'http://x').searchParams;
  const to = params.get('to');
  const how = params.get('how');
  response.writeHead(
      200, {'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store'});
  response.end(`<!doctype html><body style="margin: 0; height: 300px; background: #ccc">
    <script>
      const go = () => { top.location.href = ${JSON.stringify(to)}; };
      ${how === 'click' ? 'addEventListener(\'click\', go);' : 'setTimeout(go, 50);'}
      fetch(${JSON.stringify(params.get('report'))} + '/report?frame-ready=' + ${
      JSON.stringify(how)});
    </script>`);
};

const {xvfb, server} = xvfbAndPageServer({...pages, '/frame': framePage});

function reported(field, value) {
  return server.requests.find((r) => r.path === '/report' && r.params.get(field) === value);
}

test(
    'a link the view cannot show keeps the page; Open hands it to the desktop, Cancel does not',
    async (t) => {
      const folder = temporaryFolder('external-scheme-');
      t.after(() => folder.remove());
      const opened = join(folder.path, 'opened.txt');
      const handler = join(folder.path, 'handler.sh');
      writeFileSync(handler, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
      chmodSync(handler, 0o755);
      const data = join(folder.path, 'data');
      const config = join(folder.path, 'config');
      mkdirSync(join(data, 'applications'), {recursive: true});
      mkdirSync(config, {recursive: true});
      writeFileSync(
          join(data, 'applications', 'paneway-test-handler.desktop'),
          '[Desktop Entry]\nType=Application\nName=Test handler\n' +
              `Exec=${handler} %u\nMimeType=x-scheme-handler/tel;x-scheme-handler/mailto;\n`);
      writeFileSync(
          join(config, 'mimeapps.list'),
          '[Default Applications]\nx-scheme-handler/tel=paneway-test-handler.desktop\n' +
              'x-scheme-handler/mailto=paneway-test-handler.desktop\n');

      server.requests.length = 0;
      const example = startExample(
          xvfb.display, [`${server.origin}/links`, '--title', title],
          {XDG_DATA_HOME: data, XDG_CONFIG_HOME: config});
      try {
        const loaded = await server.waitForRequest('/report', (p) => p.has('loaded'));
        const doc = loaded.params.get('loaded');
        const id = await exampleWindow(xvfb.display, title);

        await clickAt(xvfb.display, id, 60, 50);  // the tel: link
        // Escape cancels the prompt; the key that follows reaches the page, which is still there.
        await pressUntil(xvfb.display, id, 'Escape', () => undefined, {tries: 2}).catch(() => {});
        await press(xvfb.display, id, 'k');
        const key = await server.waitForRequest('/report', (p) => p.get('key') === 'k');
        assert.equal(key.params.get('doc'), doc, 'the page stayed');

        await clickAt(xvfb.display, id, 60, 150);  // the mailto: link
        await pressUntil(xvfb.display, id, 'alt+o', () => (existsSync(opened) ? true : undefined));
        const lines = await waitFor(() => {
          const text = readFileSync(opened, 'utf8');
          return text.endsWith('\n') ? text.split('\n').filter(Boolean) : undefined;
        }, 'the handler to write its address');
        assert.deepEqual(lines, ['mailto:someone@example.invalid?subject=Hi']);
        await press(xvfb.display, id, 'm');
        const after = await server.waitForRequest('/report', (p) => p.get('key') === 'm');
        assert.equal(after.params.get('doc'), doc, 'the page stayed');
        assert.equal(server.requests.filter((r) => r.params.has('loaded')).length, 1);
      } finally {
        await example.stop();
      }
    });

test('a frame of another origin cannot navigate the top page without a user gesture', async (t) => {
  const other = await startPageServer({'/frame': framePage});
  t.after(() => other.stop());
  for (const {frame, how, leaves} of
           [{frame: () => other.origin, how: 'timer', leaves: false},
            {frame: () => server.origin, how: 'timer', leaves: true},
            {frame: () => other.origin, how: 'click', leaves: true},
  ]) {
    server.requests.length = 0;
    const frameAddress = `${frame()}/frame?` +
        new URLSearchParams({to: `${server.origin}/left`, how, report: server.origin});
    const address = `${server.origin}/framed?` + new URLSearchParams({frame: frameAddress});
    const example = startExample(xvfb.display, [address, '--title', title]);
    const what = `${how} from ${frame() === server.origin ? 'the same' : 'another'} origin`;
    try {
      await server.waitForRequest('/report', (p) => p.has('frame-ready'));
      const id = await exampleWindow(xvfb.display, title);
      if (how === 'click') await clickAt(xvfb.display, id, 100, 100);
      if (leaves) {
        await server.waitForRequest('/report', (p) => p.get('top') === 'left');
        continue;
      }
      await waitFor(
          () => (example.stderr().includes('without a user gesture') ? true : undefined),
          `the refusal of a ${what}`);
      // The top page is still there and takes keys.
      await press(xvfb.display, id, 'k');
      await server.waitForRequest('/report', (p) => p.get('key') === 'k');
      assert.equal(reported('top', 'left'), undefined, what);
    } finally {
      await example.stop();
    }
  }
});
