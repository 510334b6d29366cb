// What the download suites share: one Xvfb and a server of attachments for the calling file, a
// user's home with its downloads folder, downloads started by script or by a click, and the
// window's download notices, which the example prints under the automation switch.
import {randomBytes} from 'node:crypto';
import {mkdirSync, readdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {xvfbAndPageServer} from '../support/file_fixture.mjs';
import {temporaryFolder} from '../support/program_env.mjs';
import {startExample} from '../support/shell_example.mjs';
import {waitFor} from '../support/waits.mjs';
import {click, waitForWindow} from '../support/x11.mjs';

/** The fixture of the calling test file; see the functions below. */
export function downloadFixture() {
  // The bodies the server sends, by the `body` parameter: binary, so a byte lost or changed shows.
  const bodies = new Map();

  function bodyFor(params, size = 64 * 1024 + 7) {
    const key = params.get('body');
    if (!bodies.has(key)) bodies.set(key, randomBytes(size));
    return bodies.get(key);
  }

  // Each ends a slow download; the test calls them.
  const slowEnds = [];

  const pages = {
    // An attachment named by `name`, with the body `body`.
    '/file': (request, response) => {
      const params = new URL(request.url, 'http://127.0.0.1').searchParams;
      const body = bodyFor(params);
      response.writeHead(200, {
        'Content-Type': 'application/octet-stream',
        'Content-Length': body.length,
        'Content-Disposition':
            `attachment; filename*=UTF-8''${encodeURIComponent(params.get('name'))}`,
      });
      response.end(body);
    },
    // A page that goes to the address in `to` by script as soon as it runs.
    '/navigate': `<!doctype html><title>Navigate</title>
    <script>location.href = new URLSearchParams(location.search).get('to');</script>`,
    // A link over the whole page to `href`, with the `download` attribute when given.
    '/link': `<!doctype html><title>Link</title>
    <style>html, body, a { margin: 0; display: block; width: 100vw; height: 100vh; }</style>
    <a id="link">download</a>
    <script>
      const params = new URLSearchParams(location.search);
      link.href = params.get('href');
      if (params.has('download')) link.download = params.get('download');
    </script>`,
    // Half of the body at once, the rest once the test releases it.
    '/slow': (request, response) => {
      const body = bodyFor(new URL(request.url, 'http://127.0.0.1').searchParams, 64 * 1024);
      response.writeHead(200, {
        'Content-Type': 'application/octet-stream',
        'Content-Length': body.length,
        'Content-Disposition': 'attachment; filename="slow.bin"',
      });
      const half = Math.floor(body.length / 2);
      response.write(body.subarray(0, half));
      slowEnds.push(() => response.end(body.subarray(half)));
    },
    // Promises more than it sends, then drops the connection.
    '/broken': (request, response) => {
      response.writeHead(200, {
        'Content-Type': 'application/octet-stream',
        'Content-Length': 100000,
        'Content-Disposition': 'attachment; filename="broken.bin"',
      });
      response.write(Buffer.alloc(1000, 1), () => setTimeout(() => response.destroy(), 200));
    },
  };

  const {xvfb, server} = xvfbAndPageServer(pages);

  // A user's home with a configured downloads folder ("My Downloads", holding `existing`), or with
  // none configured when `configured` is false; the example runs with it.
  function userFolders({configured = true, existing = {}} = {}) {
    const root = temporaryFolder('downloads-');
    const home = join(root.path, 'home');
    const config = join(root.path, 'config');
    const downloads = configured ? join(home, 'My Downloads') : home;
    mkdirSync(config, {recursive: true});
    mkdirSync(downloads, {recursive: true});
    if (configured) {
      writeFileSync(join(config, 'user-dirs.dirs'), 'XDG_DOWNLOAD_DIR="$HOME/My Downloads"\n');
    }
    for (const [name, content] of Object.entries(existing))
      writeFileSync(join(downloads, name), content);
    return {
      root: root.path,
      downloads,
      env: {HOME: home, XDG_CONFIG_HOME: config, PANEWAY_AUTOMATION: 'print-download-notices'},
      files: () => readdirSync(downloads).sort(),
      read: (name) => readFileSync(join(downloads, name)),
      remove: root.remove,
    };
  }

  function noticeLines(example) {
    return example.stderr().split('\n').filter((line) => line.startsWith('download notice'));
  }

  // The first notice line that `accept`s, once there is one; a wait that ends without one names
  // the lines there were.
  async function waitForNoticeLine(example, accept, what) {
    try {
      return await waitFor(() => noticeLines(example).find(accept), what);
    } catch (error) {
      error.message += `; the notices were:\n${noticeLines(example).join('\n')}`;
      throw error;
    }
  }

  function waitForNotice(example, line) {
    return waitForNoticeLine(example, (text) => text === line, `the notice "${line}"`);
  }

  // Starts a download the way `how` says (a script navigation, or a user's click on a link) and
  // returns the running example.
  async function download(folders, how, href, downloadAttribute) {
    if (how === 'script') {
      const address = `${server.origin}/navigate?to=${encodeURIComponent(href)}`;
      return startExample(xvfb.display, [address], folders.env);
    }
    const params = new URLSearchParams({href});
    if (downloadAttribute !== undefined) params.set('download', downloadAttribute);
    const address = `${server.origin}/link?${params}`;
    const title = `Link ${randomBytes(4).toString('hex')}`;
    const example = startExample(xvfb.display, [address, '--title', title], folders.env);
    await example.waitForLine(`page-load finished ${address}`);
    const window = await waitForWindow(xvfb.display, title);
    await click(xvfb.display, 200, 200, {window});
    example.clickAgain = () => click(xvfb.display, 200, 200, {window});
    return example;
  }

  return {
    server,
    bodies,
    slowEnds,
    userFolders,
    noticeLines,
    waitForNoticeLine,
    waitForNotice,
    download
  };
}
