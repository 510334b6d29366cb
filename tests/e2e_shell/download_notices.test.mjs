// The window's notice of each download in the real engine: the file's name, its progress, where
// it went or why it failed; it goes away by itself.
import assert from 'node:assert/strict';
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import {downloadFixture} from './download_fixture.mjs';

const {bodies, slowEnds, userFolders, waitForNoticeLine, waitForNotice, download} =
    downloadFixture();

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
