import assert from 'node:assert/strict';
import {test} from 'node:test';
import {useBrowser} from './harness.mjs';
import {greyPng} from './images.mjs';
import {events, pickAndWait} from './pick.mjs';

const browser = useBrowser();

const area = '<div id="photo-upload-area"><input type="file" id="photo"></div>';
const cameraButtons = (page) => page.evaluate(
    () => [...document.querySelectorAll('button')].filter((b) => b.textContent === 'Foto aufnehmen')
              .length);

test('installation leaves nothing in the page\'s global scope but the guard', async () => {
  const page = await browser.open(area, {install: false});
  const before = await page.evaluate(() => Object.getOwnPropertyNames(window));
  await browser.install(page);
  const added = await page.evaluate(
      (names) => Object.getOwnPropertyNames(window).filter((name) => !names.includes(name)), before);
  assert.deepEqual(added, ['__tolvaneImageCompressionInstalled']);
  assert.equal(await page.evaluate(() => window.__tolvaneImageCompressionInstalled), true);
});

test('a second evaluation in the same document changes nothing', async () => {
  const page = await browser.open(area);
  // A global declaration would make this second evaluation throw.
  await browser.install(page);
  assert.equal(await cameraButtons(page), 1);
  const [file] = await pickAndWait(page, '#photo', await browser.fixture('large.png', greyPng(2001, 10)));
  assert.equal(file.name, 'large.jpg');
  assert.equal((await events(page, 'change', 'photo')).length, 1);
});

test('a guard that the page has set keeps the whole script out', async () => {
  const page = await browser.open(area, {
    beforeInstall: () => {
      window.__tolvaneImageCompressionInstalled = 'page';
    },
  });
  assert.equal(await cameraButtons(page), 0);
  const [file] = await pickAndWait(page, '#photo', await browser.fixture('large.png', greyPng(2001, 10)));
  assert.equal(file.name, 'large.png');
  assert.deepEqual((await events(page, 'change', 'photo')).map((event) => event.trusted), [true]);
  assert.equal(await page.evaluate(() => window.__tolvaneImageCompressionInstalled), 'page');
});
