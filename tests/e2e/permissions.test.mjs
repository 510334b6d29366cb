// The program's permission hook beside the shell's default handling: the camera on the program's
// own origin is granted without a prompt; what the hook leaves to the default handling (camera and
// microphone together on its origin, the camera on another origin) asks the user.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {pressUntil} from '../e2e_shell/view_input.mjs';
import {requiredEnv} from '../support/required_env.mjs';
import {waitForWindow} from '../support/x11.mjs';

import {openSession} from './support/session.mjs';

const binary = requiredEnv('TOLVANE_E2E_APP');
const port = Number(requiredEnv('TOLVANE_E2E_PORT'));

test(
    'the camera on its own origin needs no prompt; what the hook leaves to the default asks',
    async (t) => {
      const session =
          await openSession(t, {binary, port, env: {PANEWAY_AUTOMATION: 'mock-capture'}});
      const {origin, otherOrigin} = session.web;
      const page = (url) => session.report((r) => r.url === url, {what: `a report from ${url}`});
      await page(`${origin}/`);
      const window = await waitForWindow(session.display, 'Tolvane', {timeoutMs: 60000});

      session.web.enqueue({goto: '/camera.html'});
      assert.equal((await page(`${origin}/camera.html`)).camera, 'granted');

      const media = (url) => session.web.reports.find((r) => r.kind === 'media' && r.url === url);
      const both = `${origin}/media.html?audio&video`;
      session.web.enqueue({goto: both});
      assert.equal(
          (await pressUntil(session.display, window, 'alt+a', () => media(both))).outcome,
          'granted');

      // Escape blocks this once.
      const other = `${otherOrigin}/camera.html`;
      session.web.enqueue({goto: other});
      const pageReport = () =>
          session.web.reports.find((r) => r.kind === 'page' && r.url === other);
      assert.equal(
          (await pressUntil(session.display, window, 'Escape', pageReport)).camera,
          'NotAllowedError');
    });
