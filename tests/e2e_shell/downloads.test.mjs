// Downloads in the real engine are saved in the user's downloads folder under a name of their
// own: an existing file is never replaced, and names the page or server chose stay inside the
// folder.
import assert from 'node:assert/strict';
import {randomBytes} from 'node:crypto';
import {readdirSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import {downloadFixture} from './download_fixture.mjs';

const {bodies, userFolders, waitForNotice, download} = downloadFixture();

test('a download named like an existing file is saved beside it and the file is kept', async () => {
  const cases = [
    {how: 'script', existing: ['a.txt'], saved: 'a (1).txt'},
    {how: 'click', existing: ['a.txt', 'a (1).txt'], saved: 'a (2).txt'},
  ];
  for (const {how, existing, saved} of cases) {
    const kept = Object.fromEntries(existing.map((file) => [file, randomBytes(1000)]));
    const folders = userFolders({existing: kept});
    const body = `${how}-${saved}`;
    const example =
        await download(folders, how, `/file?${new URLSearchParams({name: 'a.txt', body})}`);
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
    {how: 'click', name: 'ignored.txt', attribute: '../../../escape.txt', saved: 'escape.txt'},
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
