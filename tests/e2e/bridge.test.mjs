// Host commands from the pages the program shows: the program grants none, so each request is
// refused with the shell's exact text, and a request with a wrong bridge key gets no answer.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {requiredEnv} from '../support/required_env.mjs';

import {openSession} from './support/session.mjs';

const binary = requiredEnv('TOLVANE_E2E_APP');
const port = Number(requiredEnv('TOLVANE_E2E_PORT'));

const refused = (command) =>
    ({command, settled: 'rejected', value: `Command ${command} not allowed by ACL`});
const expected = [
  refused('core:window|set_title'),
  refused('core:app|version'),
  refused('core:path|join'),
  refused('core:erfunden|befehl'),
  refused('eigener_befehl'),
  {command: 'core:channel|fetch', settled: 'rejected', value: 'missing channel id header'},
  {command: 'core:channel|fetch', settled: 'rejected', value: 'data not found'},
];

test(
    'refuses every host command of its own pages and of others, with the exact texts',
    async (t) => {
      const session = await openSession(t, {binary, port});
      const {origin, otherOrigin} = session.web;
      await session.report((r) => r.url === `${origin}/`);

      for (const page of [`${origin}/bridge.html`, `${otherOrigin}/bridge.html`]) {
        session.web.enqueue({goto: page});
        const report = await session.report((r) => r.url === page, {kind: 'bridge'});
        assert.deepEqual(report.results, expected, page);
        assert.equal(
            report.wrongKeyAnswer, 'pending', `${page}: a wrong bridge key gets no answer`);
        assert.deepEqual(
            [report.isPaneway, report.windowLabel, report.viewLabel], [true, 'main', 'main']);
      }
    });

test(
    'a frame of another origin posts a message nested 100,000 deep, and the program goes on',
    async (t) => {
      const session = await openSession(t, {binary, port});
      const {origin, otherOrigin} = session.web;
      await session.report((r) => r.url === `${origin}/`);

      session.web.enqueue({goto: `${origin}/deep_message.html`});
      const posted = await session.report(
          (r) => r.url === `${otherOrigin}/deep_message_frame.html`, {kind: 'deep-message'});
      assert.deepEqual([posted.posted, posted.top], [true, false]);
      assert.ok(posted.length > 200000, `${posted.length} characters`);

      const page = `${origin}/bridge.html`;
      session.web.enqueue({goto: page});
      const report = await session.report((r) => r.url === page, {kind: 'bridge'});
      assert.deepEqual(report.results, expected);
      assert.deepEqual([session.program.exitCode, session.program.signalCode], [null, null]);
    });
