// The link status bubble in the real engine: over a link, the view's bottom left corner shows a
// bubble; off the link, the corner is the page again.
import {execFile} from 'node:child_process';
import {join} from 'node:path';
import {test} from 'node:test';
import {promisify} from 'node:util';

import {xvfbAndPageServer} from '../support/file_fixture.mjs';
import {temporaryFolder} from '../support/program_env.mjs';
import {startExample} from '../support/shell_example.mjs';
import {waitFor} from '../support/waits.mjs';

import {exampleWindow, xdotool} from './view_input.mjs';

const run = promisify(execFile);
const title = 'Link status';
const [width, height] = [800, 600];

// A white page with one link at its top, which reports the pointer entering and leaving it.
const pages = {
  '/link': `<!doctype html><title>Link</title>
    <style>html, body { margin: 0; background: #fff; } a { display: block; height: 100px; }</style>
    <a id="link" href="/somewhere/else?with=query">a link</a>
    <script>
      for (const type of ['mouseover', 'mouseout']) {
        document.getElementById('link').addEventListener(type, () => fetch('/report?pointer=' + type));
      }
      fetch('/report?loaded');
    </script>`,
};

const {xvfb, server} = xvfbAndPageServer(pages);

// How much the view's bottom left corner varies: 0 when it is the white page alone.
async function cornerSpread(display, id, file) {
  await run('import', ['-window', id, file], {env: {...process.env, DISPLAY: display}});
  const {stdout} = await run('convert', [
    file,
    '-crop',
    `300x40+0+${height - 40}`,
    '+repage',
    '-format',
    '%[fx:standard_deviation]',
    'info:',
  ]);
  return Number(stdout);
}

test(
    'the address of the link under the pointer shows in a bubble until the pointer leaves',
    async (t) => {
      const folder = temporaryFolder('link-status-');
      t.after(() => folder.remove());
      const shot = join(folder.path, 'window.png');
      server.requests.length = 0;
      const example = startExample(
          xvfb.display,
          [`${server.origin}/link`, '--title', title, '--size', `${width}x${height}`]);
      try {
        await server.waitForRequest('/report', (p) => p.has('loaded'));
        const id = await exampleWindow(xvfb.display, title);
        const corner = (shown) => waitFor(
            async () =>
                ((await cornerSpread(xvfb.display, id, shot) > 0) === shown ? true : undefined),
            shown ? 'the bubble to show' : 'the bubble to hide', {intervalMs: 250});
        await xdotool(xvfb.display, 'mousemove', '--window', id, '400', '400');
        await corner(false);
        await xdotool(xvfb.display, 'mousemove', '--window', id, '50', '50');
        await server.waitForRequest('/report', (p) => p.get('pointer') === 'mouseover');
        await corner(true);
        await xdotool(xvfb.display, 'mousemove', '--window', id, '400', '400');
        await server.waitForRequest('/report', (p) => p.get('pointer') === 'mouseout');
        await corner(false);
      } finally {
        await example.stop();
      }
    });
