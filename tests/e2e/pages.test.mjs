// What the program does in the pages it shows: the upload-enhancement script in pages of its own
// origin only (top-level documents, not frames), camera access, image conversion before upload,
// new windows and document titles.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {freePort, unusedAddress} from '../support/loopback.mjs';
import {requiredEnv} from '../support/required_env.mjs';
import {sleep} from '../support/waits.mjs';
import {click, waitForWindow} from '../support/x11.mjs';

import {pressUntil} from '../e2e_shell/view_input.mjs';

import {openInspector} from './support/inspector.mjs';
import {openSession} from './support/session.mjs';

const binary = requiredEnv('TOLVANE_E2E_APP');
const port = Number(requiredEnv('TOLVANE_E2E_PORT'));
const mockCamera = {
  PANEWAY_AUTOMATION: 'mock-capture'
};

// Each step leads the top-level document elsewhere; `arrived` waits for the report of the
// document that the step brought, told apart from earlier ones by its document id.
function stepper(session) {
  const seen = new Set();
  return async (step, url) => {
    if (step) session.web.enqueue(step);
    const report = await session.report(
        (r) => r.url === url && !seen.has(r.doc), {what: `a report from ${url}`});
    seen.add(report.doc);
    return report;
  };
}

test('installs the script in every document of its own origin, also after a reload', async (t) => {
  const session = await openSession(t, {binary, port});
  const {origin} = session.web;
  const step = stepper(session);

  const first = await step(null, `${origin}/`);
  const reloaded = await step({reload: true}, `${origin}/`);
  const plain = await step({goto: '/plain.html'}, `${origin}/plain.html`);
  const withQuery = await step({goto: '/plain.html?x=1#part'}, `${origin}/plain.html?x=1#part`);
  for (const report of [first, reloaded, plain, withQuery]) {
    assert.equal(report.installed, true, report.url);
    assert.equal(report.cameraButtons, 1, report.url);
  }
  assert.notEqual(first.doc, reloaded.doc, 'a reload makes a new document');
});

test('never installs it in pages of another origin, nor in frames of any origin', async (t) => {
  const session = await openSession(t, {binary, port, env: mockCamera});
  const {origin, otherOrigin} = session.web;
  const step = stepper(session);
  // frames.html holds a frame of its own origin and one of the other; both report with the id
  // of the top-level document that holds them.
  const frameReports = (top) => {
    const own = new URL(top.url).origin;
    return Promise.all([own, own === origin ? otherOrigin : origin].map(
        (frameOrigin) => session.report(
            (r) => r.topDoc === top.doc && r.url === `${frameOrigin}/frame.html?camera`,
            {kind: 'frame'})));
  };

  await step(null, `${origin}/`);
  const other = await step({goto: `${otherOrigin}/plain.html`}, `${otherOrigin}/plain.html`);
  assert.equal(other.installed, false);
  assert.equal(other.cameraButtons, 0);

  const otherTop = await step({goto: `${otherOrigin}/frames.html`}, `${otherOrigin}/frames.html`);
  assert.equal(otherTop.installed, false);
  // The hook leaves another origin's requests to the default handling, which asks the user:
  // Escape blocks each once.
  const window = await waitForWindow(session.display, 'Tolvane');
  let otherFrames;
  frameReports(otherTop).then((reports) => otherFrames = reports);
  for (const frame of await pressUntil(session.display, window, 'Escape', () => otherFrames)) {
    assert.equal(frame.installed, false, frame.url);
    assert.equal(frame.camera, 'NotAllowedError', `${frame.url}: the top page has another origin`);
  }

  const ownTop = await step({goto: '/frames.html'}, `${origin}/frames.html`);
  assert.equal(ownTop.installed, true);
  for (const frame of await frameReports(ownTop)) {
    assert.equal(frame.topInstalled, true, frame.url);
    assert.equal(frame.installed, false, `${frame.url}: frames never get the script`);
    assert.equal(frame.camera, 'granted', `${frame.url}: the top page has the program's origin`);
  }
});


test(
    'uploads large pictures re-encoded, and a submit during the conversion once, after it',
    async (t) => {
      const session = await openSession(t, {binary, port});
      const {origin} = session.web;
      const step = stepper(session);
      await step(null, `${origin}/`);

      session.web.enqueue({act: 'upload-pictures'});
      const upload = await session.web.waitFor('upload', () => true, {timeoutMs: 60000});
      const result = await step(null, `${origin}/upload`);
      assert.equal(result.title, 'Upload empfangen');

      const field = (name) => upload.fields.find((f) => f.name === name)?.value;
      const originals = JSON.parse(field('originals'));
      assert.deepEqual(
          originals.map(({name, type, width, height}) => ({name, type, width, height})), [
            {name: 'gross.png', type: 'image/png', width: 3000, height: 2250},
            {name: 'rauschen.png', type: 'image/png', width: 1500, height: 1000},
            {name: 'klein.png', type: 'image/png', width: 300, height: 200},
            {name: 'notiz.txt', type: 'text/plain', width: undefined, height: undefined},
          ]);
      assert.ok(originals[1].bytes > 512000, 'the noise picture is over the byte limit');

      assert.deepEqual(
          upload.files.map(({name, type, width, height}) => ({name, type, width, height})), [
            {name: 'gross.jpg', type: 'image/jpeg', width: 2000, height: 1500},
            {name: 'rauschen.jpg', type: 'image/jpeg', width: 1500, height: 1000},
            {name: 'klein.png', type: 'image/png', width: 300, height: 200},
            {name: 'notiz.txt', type: 'text/plain', width: null, height: null},
          ]);
      assert.equal(upload.files[2].bytes, originals[2].bytes, 'a small picture goes unchanged');
      assert.equal(upload.files[3].bytes, originals[3].bytes);

      assert.equal(
          field('compressing-at-submit'), 'true', 'the form was submitted during the conversion');
      assert.equal(field('seen-submits'), '1', 'the page saw one submit');
      assert.equal(field('aktion'), 'hochladen', 'the submit kept its submitter');
      assert.deepEqual(
          JSON.parse(field('seen-changes')),
          ['gross.jpg:image/jpeg,rauschen.jpg:image/jpeg,klein.png:image/png,notiz.txt:text/plain'],
          'the page saw one change event, with the converted files');
      assert.equal(
          session.web.requests.filter((r) => r.method === 'POST' && r.path === '/upload').length,
          1);
    });

// The probe's barrier (see probe.js), run from outside in a document that has no probe.
function addBarrierFrame(src) {
  window.barrierLoaded = false;
  const frame = document.createElement('iframe');
  frame.onload = () => {
    window.barrierLoaded = true;
    frame.remove();
  };
  frame.src = src;
  document.body.append(frame);
}

function pageState() {
  return {
    text: document.body ? document.body.innerText : '',
    installed: window.__tolvaneImageCompressionInstalled === true,
  };
}

test(
    'installs it in the engine\'s error page of a failed load of its own origin only',
    async (t) => {
      const inspectorPort = await freePort();
      const inspectorEnv = {WEBKIT_INSPECTOR_HTTP_SERVER: `127.0.0.1:${inspectorPort}`};
      const session = await openSession(t, {binary, port, env: inspectorEnv});
      const {origin} = session.web;
      await stepper(session)(null, `${origin}/`);
      const inspector = await openInspector(inspectorPort);
      t.after(() => inspector.close());
      const state = () => inspector.evaluate(`(${pageState})()`);

      // Waits for the error page that shows `text`, then as the probe does for its own pages.
      const errorPage = async (text) => {
        let shown;
        for (let i = 0; i < 600 && !text.test((shown = await state()).text); i++) await sleep(100);
        assert.match(shown.text, text, 'the engine shows its error page');
        await inspector.evaluate(
            `(${addBarrierFrame})(${JSON.stringify(`${origin}/barrier.html`)})`);
        for (let i = 0; i < 600 && !(await inspector.evaluate('window.barrierLoaded')); i++) {
          await sleep(100);
        }
        for (let waited = 0; !(shown = await state()).installed && waited < 1500; waited += 100) {
          await sleep(100);
        }
        return shown.installed;
      };

      session.web.enqueue({goto: '/hangup'});
      assert.equal(await errorPage(/Connection terminated unexpectedly/), true, `${origin}/hangup`);

      const closed = await unusedAddress('/');
      await inspector.evaluate(`location.assign(${JSON.stringify(closed)})`);
      assert.equal(await errorPage(/Could not connect/), false, closed);
    });

test('opens no new window, and keeps its title whatever the page sets', async (t) => {
  const session = await openSession(t, {binary, port});
  const {origin} = session.web;
  const step = stepper(session);
  await step(null, `${origin}/`);

  const titled = await step({goto: '/title.html'}, `${origin}/title.html`);
  assert.equal(titled.title, 'Geänderter Titel der Seite');
  let [window] = await session.windows();
  assert.equal(window.title, 'Tolvane');

  await step({goto: '/windows.html'}, `${origin}/windows.html`);
  [window] = await session.windows();
  await click(session.display, window.x + 200, window.y + 50);
  const opened = await session.report(() => true, {kind: 'window-open'});
  assert.equal(opened.returned, 'null');
  await click(session.display, window.x + 200, window.y + 250);
  const clicked = await session.report(() => true, {kind: 'link-clicked'});
  assert.equal(clicked.still, `${origin}/windows.html`, 'the page that asked is not navigated');

  await step({goto: '/plain.html'}, `${origin}/plain.html`);
  assert.deepEqual((await session.windows()).map((w) => w.title), ['Tolvane']);
  assert.deepEqual(session.web.requests.filter((r) => r.path === '/opened.html'), []);
});
