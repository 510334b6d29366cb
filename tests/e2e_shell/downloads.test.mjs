// Downloads in the real engine: each is saved in the user's downloads folder under a name of its
// own, an existing file is never replaced, names the page or server chose stay inside the
// folder, and a notice in the window names the file, its progress and where it went.
import assert from 'node:assert/strict';
import {randomBytes} from 'node:crypto';
import {mkdirSync, readdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import {xvfbAndPageServer} from '../support/file_fixture.mjs';
import {temporaryFolder} from '../support/program_env.mjs';
import {startExample} from '../support/shell_example.mjs';
import {waitFor} from '../support/waits.mjs';
import {click, waitForWindow} from '../support/x11.mjs';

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

test('a download named like an existing file is saved beside it and the file is kept', async () => {
  const cases = [
    {how: 'script', existing: ['a.txt'], saved: 'a (1).txt'},
    {how: 'click', existing: ['a.txt', 'a (1).txt'], saved: 'a (2).txt'},
    {
      how: 'script',
      existing: ['archive.tar.gz'],
      saved: 'archive (1).tar.gz',
      name: 'archive.tar.gz'
    },
  ];
  for (const {how, existing, saved, name = 'a.txt'} of cases) {
    const kept = Object.fromEntries(existing.map((file) => [file, randomBytes(1000)]));
    const folders = userFolders({existing: kept});
    const body = `${how}-${saved}`;
    const example = await download(folders, how, `/file?${new URLSearchParams({name, body})}`);
    try {
      const path = join(folders.downloads, saved);
      await waitForNotice(example, `download notice: ${saved}: Saved to ${path}`);
      assert.deepEqual(folders.files(), [...existing, saved].sort(), how);
      for (const [file, content] of Object.entries(kept)) {
        assert.ok(folders.read(file).equals(content), `${file} kept (${how})`);
      }
      assert.ok(folders.read(saved).equals(bodies.get(body)), `${saved} byte for byte (${how})`);
    } finally {
      await example.stop();
      folders.remove();
    }
  }
});

test('names with path parts and leading dots are saved inside the downloads folder', async () => {
  const cases = [
    {how: 'script', name: '../../outside.txt', saved: 'outside.txt'},
    {how: 'script', name: '.hidden', saved: 'hidden'},
    {how: 'script', name: '...dots.txt', saved: 'dots.txt'},
    {how: 'click', name: 'ignored.txt', attribute: '../../../escape.txt', saved: 'escape.txt'},
    {how: 'click', name: 'ignored.txt', attribute: '.profile', saved: 'profile'},
  ];
  for (const {how, name, attribute, saved} of cases) {
    const folders = userFolders();
    const body = `names-${name}-${attribute}`;
    const example =
        await download(folders, how, `/file?${new URLSearchParams({name, body})}`, attribute);
    try {
      await waitForNotice(
          example, `download notice: ${saved}: Saved to ${join(folders.downloads, saved)}`);
      assert.deepEqual(folders.files(), [saved], `${name} ${attribute}`);
      assert.deepEqual(readdirSync(join(folders.root, 'home')), ['My Downloads']);
      assert.ok(folders.read(saved).equals(bodies.get(body)));
    } finally {
      await example.stop();
      folders.remove();
    }
  }
});

test('with no downloads folder configured, downloads are saved in the home folder', async () => {
  const folders = userFolders({configured: false, existing: {'a.txt': 'mine'}});
  const example = await download(folders, 'script', '/file?name=a.txt&body=home');
  try {
    await waitForNotice(
        example, `download notice: a (1).txt: Saved to ${join(folders.downloads, 'a (1).txt')}`);
    assert.equal(folders.read('a.txt').toString(), 'mine');
    assert.ok(folders.read('a (1).txt').equals(bodies.get('home')));
  } finally {
    await example.stop();
    folders.remove();
  }
});

test(
    'the notice shows each long download\'s progress, then where it went, then goes away',
    async () => {
      const folders = userFolders();
      const example = await download(folders, 'click', '/slow?body=slow');
      try {
        const halfDone = (name) => waitForNoticeLine(
            example,
            (line) => line === `download notice: ${name}: Downloading, 50% of 65.5\u00a0kB`,
            `the notice of half of ${name}`);
        await halfDone('slow.bin');
        // The same name again while the first is still being written.
        await example.clickAgain();
        await halfDone('slow (1).bin');
        for (const end of slowEnds.splice(0)) end();
        for (const name of ['slow.bin', 'slow (1).bin']) {
          await waitForNotice(
              example, `download notice: ${name}: Saved to ${join(folders.downloads, name)}`);
        }
        assert.deepEqual(folders.files(), ['slow (1).bin', 'slow.bin']);
        for (const name of folders.files()) {
          assert.ok(folders.read(name).equals(bodies.get('slow')), `${name} byte for byte`);
        }
        await waitForNotice(example, 'download notice closed: slow.bin');
        await waitForNotice(example, 'download notice closed: slow (1).bin');
      } finally {
        await example.stop();
        folders.remove();
      }
    });

test('a failed download is shown and replaces nothing', async () => {
  const folders = userFolders({existing: {'broken.bin': 'mine'}});
  const example = await download(folders, 'script', '/broken');
  try {
    await waitForNoticeLine(
        example, (line) => line.startsWith('download notice: broken (1).bin: Failed: '),
        'the notice of the failure');
    assert.equal(folders.read('broken.bin').toString(), 'mine');
    assert.deepEqual(folders.files(), ['broken.bin'], 'nothing of the failed download is left');
  } finally {
    await example.stop();
    folders.remove();
  }
});

test('a downloads folder that cannot be made fails the download with the reason', async () => {
  const folders = userFolders();
  writeFileSync(
      join(folders.env.XDG_CONFIG_HOME, 'user-dirs.dirs'),
      'XDG_DOWNLOAD_DIR="$HOME/My Downloads/taken/inner"\n');
  writeFileSync(join(folders.downloads, 'taken'), 'not a folder');
  const example = await download(folders, 'script', '/file?name=a.txt&body=refused');
  try {
    const line = await waitForNoticeLine(
        example, (text) => text.startsWith('download notice: a.txt: Failed: '),
        'the notice of the refusal');
    assert.match(line, /Failed: cannot create the downloads folder .*\/taken\/inner: /);
    assert.equal(folders.read('taken').toString(), 'not a folder');
  } finally {
    await example.stop();
    folders.remove();
  }
});
