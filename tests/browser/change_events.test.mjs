import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import {useBrowser} from './harness.mjs';
import {greyPng} from './images.mjs';
import {events, pickAndWait, settle, sha256} from './pick.mjs';

const browser = useBrowser();

const names = (files) => files.map((file) => file.name);
const marks = async (page) => (await events(page, 'mark', 'photo')).map((entry) => entry.value);

describe('the change event that the page receives', () => {
  test('one event per held change, after the files are replaced; the input marked meanwhile',
       async () => {
         const page = await browser.open('<input type="file" id="photo">', {
           beforeInstall: () => kit.holdDecoding(),
         });
         await page.setInputFiles('#photo', await browser.fixture('large.png', greyPng(2001, 10)));
         await page.evaluate(() => kit.waitForHeldDecodes(1));
         assert.equal(await page.getAttribute('#photo', 'data-tolvane-compressing'), 'true');
         assert.deepEqual(await events(page, 'change', 'photo'), []);

         await page.evaluate(() => kit.release('large.png'));
         await page.evaluate(() => kit.waitFor('change', 'photo'));
         await settle(page);
         const changes = await events(page, 'change', 'photo');
         assert.equal(changes.length, 1);
         assert.deepEqual(
             {trusted: changes[0].trusted, mark: changes[0].mark, files: names(changes[0].files)},
             {trusted: false, mark: null, files: ['large.jpg']});
         assert.deepEqual(await marks(page), ['true', null]);
       });

  test('window capture listeners added before installation also see the held-back event',
       async () => {
         const page = await browser.open('<input type="file" id="photo">', {
           beforeInstall: () => {
             window.seen = {early: [], late: []};
             window.addEventListener('change', (event) => seen.early.push(event.isTrusted), true);
           },
         });
         await page.evaluate(() => {
           window.addEventListener('change', (event) => seen.late.push(event.isTrusted), true);
         });
         await pickAndWait(page, '#photo', await browser.fixture('large.png', greyPng(2001, 10)));
         assert.deepEqual(await page.evaluate(() => seen), {early: [true, false], late: [false]});
       });
});

describe('failures', () => {
  const throwing = [
    {
      title: 'drawing throws',
      patch: () => {
        CanvasRenderingContext2D.prototype.drawImage = () => {
          throw new Error('drawing refused');
        };
      },
      error: 'drawing refused',
    },
    {
      title: 'encoding throws',
      patch: () => {
        HTMLCanvasElement.prototype.toBlob = () => {
          throw new Error('encoding refused');
        };
      },
      error: 'encoding refused',
    },
  ];
  for (const row of throwing) {
    test(`${row.title}: warning with the error, files as picked, change passed on`, async () => {
      const large = greyPng(2001, 10);
      const other = greyPng(3000, 20);
      const page = await browser.open('<input type="file" id="photo" multiple>', {
        beforeInstall: row.patch,
      });
      await page.evaluate(() => kit.countBitmaps());
      const files = await pickAndWait(page, '#photo', [
        await browser.fixture('large.png', large),
        await browser.fixture('other.png', other),
        await browser.fixture('notes.txt', Buffer.from('notes\n')),
      ]);
      assert.deepEqual(files.map((file) => [file.name, file.sha256]), [
        ['large.png', sha256(large)],
        ['other.png', sha256(other)],
        ['notes.txt', sha256(Buffer.from('notes\n'))],
      ]);
      assert.deepEqual(await page.evaluate(() => kit.warnings),
                       [['Tolvane: Bildkomprimierung fehlgeschlagen', {error: row.error}]]);
      assert.equal((await events(page, 'change', 'photo')).length, 1);
      assert.deepEqual(await marks(page), ['true', null]);
      // The conversion that was still running when the first one failed closes its bitmap too.
      await page.evaluate(() => kit.until(() => kit.bitmaps.closed >= 2));
      assert.deepEqual(await page.evaluate(() => kit.bitmaps), {decoded: 2, closed: 2});
    });
  }

  const unchanged = [
    {
      title: 'a picture the engine cannot decode',
      files: [['broken.png', Buffer.from('not a picture at all')], ['large.png', greyPng(2001, 10)]],
      expected: ['broken.png', 'large.jpg'],
      decoded: 1,
    },
    {
      title: 'no 2D context',
      patch: () => {
        HTMLCanvasElement.prototype.getContext = () => null;
      },
      files: [['large.png', greyPng(2001, 10)]],
      expected: ['large.png'],
      decoded: 1,
    },
    {
      title: 'an encoding that delivers nothing',
      patch: () => {
        HTMLCanvasElement.prototype.toBlob = (callback) => setTimeout(() => callback(null));
      },
      files: [['large.png', greyPng(2001, 10)]],
      expected: ['large.png'],
      decoded: 1,
    },
    {
      title: 'a small picture',
      files: [['small.png', greyPng(20, 10)]],
      expected: ['small.png'],
      decoded: 1,
    },
  ];
  for (const row of unchanged) {
    test(`${row.title} is passed on unchanged, without a warning, its bitmap closed`, async () => {
      const page = await browser.open('<input type="file" id="photo" multiple>', {
        beforeInstall: row.patch,
      });
      await page.evaluate(() => kit.countBitmaps());
      const paths = [];
      for (const [name, bytes] of row.files) paths.push(await browser.fixture(name, bytes));
      const files = await pickAndWait(page, '#photo', paths);
      assert.deepEqual(names(files), row.expected);
      assert.deepEqual(await page.evaluate(() => kit.warnings), []);
      assert.deepEqual(await page.evaluate(() => kit.bitmaps),
                       {decoded: row.decoded, closed: row.decoded});
    });
  }
});

describe('overlapping conversions of one input end with the latest selection', () => {
  const orders = [
    {title: 'the older conversion ends last', releases: ['second.png', 'first.png']},
    {title: 'the older conversion ends first', releases: ['first.png', 'second.png']},
  ];
  for (const order of orders) {
    test(order.title, async () => {
      const page = await browser.open('<input type="file" id="photo">', {
        beforeInstall: () => {
          kit.holdDecoding();
          kit.trackEncodes();
        },
      });
      await page.setInputFiles('#photo', await browser.fixture('first.png', greyPng(2001, 10, 40)));
      await page.evaluate(() => kit.waitForHeldDecodes(1));
      await page.setInputFiles('#photo', await browser.fixture('second.png', greyPng(2001, 10, 200)));
      await page.evaluate(() => kit.waitForHeldDecodes(2));

      for (const [index, name] of order.releases.entries()) {
        await page.evaluate((file) => kit.release(file), name);
        await page.evaluate((count) => kit.until(() => kit.encodes >= count), index + 1);
        await settle(page);
        const attribute = await page.getAttribute('#photo', 'data-tolvane-compressing');
        const changes = await events(page, 'change', 'photo');
        if (name === 'second.png') {
          assert.equal(attribute, null);
          assert.deepEqual(changes.map((change) => names(change.files)), [['second.jpg']]);
        } else if (index === 0) {
          assert.equal(attribute, 'true', 'still converting the latest selection');
          assert.deepEqual(changes, []);
        } else {
          assert.equal(changes.length, 1, 'no stale change event');
        }
      }
      const [file] = await page.evaluate(() => kit.describe('#photo'));
      assert.equal(file.name, 'second.jpg');
      const [[grey]] = await page.evaluate(() => kit.pixels('#photo', 0, [[1000, 5]]));
      assert.ok(Math.abs(grey - 200) <= 4, `the latest picture's content, got ${grey}`);
    });
  }
});
