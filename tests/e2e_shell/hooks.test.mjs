// What the hooks hear from the real engine: page loads started and finished with the view's
// address, failed loads finished too, scripts evaluated in the page, and permission requests of
// the kinds the hooks see, applied as the hook answered.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {xvfbAndPageServer} from '../support/file_fixture.mjs';
import {unusedAddress} from '../support/loopback.mjs';
import {startExample} from '../support/shell_example.mjs';

const pages = {
  '/plain': '<!doctype html><title>Plain</title><p>plain page</p>',
  '/moved': (request, response) => {
    response.writeHead(302, {Location: '/plain?moved'});
    response.end();
  },
  // Asks for the devices its query names and reports how that went.
  '/capture': `<!doctype html><title>Capture</title>
    <script>
      const wanted = new URLSearchParams(location.search);
      navigator.mediaDevices
          .getUserMedia({audio: wanted.has('audio'), video: wanted.has('video')})
          .then(() => 'granted', (error) => error.name)
          .then((outcome) => fetch('/report?capture=' + outcome));
    </script>`,
};

const {xvfb, server} = xvfbAndPageServer(pages);

function pageLoadLines(example) {
  return example.lines.filter((line) => line.startsWith('page-load'));
}

test(
    'the page-load hook hears started, then finished, with the address the view shows',
    async () => {
      for (const [address, shown] of [
               [`${server.origin}/plain?first`, `${server.origin}/plain?first`],
               [`${server.origin}/moved`, `${server.origin}/plain?moved`],
      ]) {
        const example = startExample(xvfb.display, [address]);
        try {
          await example.waitForLine(`page-load finished ${shown}`);
          assert.deepEqual(
              pageLoadLines(example), [`page-load started ${shown}`, `page-load finished ${shown}`],
              address);
        } finally {
          await example.stop();
        }
      }
    });

test('a load that fails is still reported finished', async () => {
  const address = await unusedAddress('/nowhere');
  const example = startExample(xvfb.display, [address]);
  try {
    await example.waitForLine(`page-load finished ${address}`);
  } finally {
    await example.stop();
  }
});

test('a script evaluated through the view runs in the page', async () => {
  const example = startExample(xvfb.display, [
    `${server.origin}/plain?evaluate`,
    '--evaluate',
    `fetch('/report?evaluated=' + encodeURIComponent(location.href))`,
  ]);
  try {
    await example.waitForLine('evaluate ok');
    const report = await server.waitForRequest('/report', (params) => params.has('evaluated'));
    assert.equal(report.params.get('evaluated'), `${server.origin}/plain?evaluate`);
  } finally {
    await example.stop();
  }
});

test('capture requests reach the hook by kind and end as it answered', async () => {
  const cases = [
    {devices: 'video', answer: 'allow', kind: 'camera', outcome: 'granted'},
    {devices: 'video', answer: 'deny', kind: 'camera', outcome: 'NotAllowedError'},
    {devices: 'audio', answer: 'allow', kind: 'microphone', outcome: 'granted'},
    {devices: 'audio&video', answer: 'allow', kind: 'other', outcome: 'granted'},
  ];
  for (const {devices, answer, kind, outcome} of cases) {
    const address = `${server.origin}/capture?${devices}&${answer}`;
    server.requests.length = 0;
    const example = startExample(
        xvfb.display, [address, '--permission', answer], {PANEWAY_AUTOMATION: 'mock-capture'});
    try {
      const report = await server.waitForRequest('/report', (params) => params.has('capture'));
      assert.equal(report.params.get('capture'), outcome, `${devices} answered ${answer}`);
      assert.ok(
          example.lines.includes(`permission ${kind} ${address} ${answer}`),
          example.lines.join('\n'));
    } finally {
      await example.stop();
    }
  }
});
