import assert from 'node:assert/strict';
import {before, describe, test} from 'node:test';
import {useBrowser} from './harness.mjs';
import {greyPng, halfTransparentPng, padPng} from './images.mjs';
import {events, jpegHead, pickAndWait, sha256} from './pick.mjs';

const browser = useBrowser();

describe('size and edge thresholds', () => {
  const rows = [
    {title: 'exactly 512,000 bytes at 2000 x 2000 stays', width: 2000, height: 2000, size: 512000},
    {title: '512,001 bytes at 2000 x 2000 is re-encoded at its size', width: 2000, height: 2000,
     size: 512001, expected: [2000, 2000]},
    {title: 'a few kilobytes at 2000 x 2000 stays', width: 2000, height: 2000},
    {title: '4032 x 3024 becomes 2000 x 1500', width: 4032, height: 3024, expected: [2000, 1500]},
    {title: '3024 x 4032 becomes 1500 x 2000', width: 3024, height: 4032, expected: [1500, 2000]},
    {title: '6000 x 4000 becomes 2000 x 1333', width: 6000, height: 4000, expected: [2000, 1333]},
    {title: '4000 x 1001 becomes 2000 x 501, the half rounded up', width: 4000, height: 1001,
     expected: [2000, 501]},
    {title: '1001 x 4000 becomes 501 x 2000', width: 1001, height: 4000, expected: [501, 2000]},
    {title: '100000 x 10 becomes 2000 x 1, never 0', width: 100000, height: 10,
     expected: [2000, 1]},
    {title: '10 x 100000 becomes 1 x 2000', width: 10, height: 100000, expected: [1, 2000]},
    {title: '1500 x 1000 at 700,000 bytes keeps its edges', width: 1500, height: 1000,
     size: 700000, expected: [1500, 1000]},
    {title: '2001 x 1000 at a few kilobytes becomes 2000 x 1000', width: 2001, height: 1000,
     expected: [2000, 1000]},
  ];
  let page;
  before(async () => {
    page = await browser.open('<input type="file" id="photo">');
  });
  for (const row of rows) {
    test(row.title, async () => {
      const plain = greyPng(row.width, row.height);
      const bytes = row.size ? padPng(plain, row.size) : plain;
      const path = await browser.fixture('picture.png', bytes);
      const [file] = await pickAndWait(page, '#photo', path);
      if (row.expected) {
        assert.deepEqual(
            {name: file.name, type: file.type, head: file.head, edges: [file.width, file.height]},
            {name: 'picture.jpg', type: 'image/jpeg', head: jpegHead, edges: row.expected});
      } else {
        // Decoded edges prove that the engine read the padded file as the picture it is.
        assert.deepEqual(
            {name: file.name, type: file.type, size: file.size, sha256: file.sha256,
             edges: [file.width, file.height]},
            {name: 'picture.png', type: 'image/png', size: bytes.length, sha256: sha256(bytes),
             edges: [row.width, row.height]});
      }
    });
  }
});

describe('names of re-encoded files', () => {
  const rows = [
    ['IMG_0001.PNG', 'IMG_0001.jpg'],
    ['photo.jpeg', 'photo.jpg'],
    ['scan.tar.png', 'scan.tar.jpg'],
    ['photo', 'photo.jpg'],
    ['.png', 'bild.jpg'],
    ['', 'bild.jpg'],
    ['photo.', 'photo..jpg'],
  ];
  let page;
  const buffer = greyPng(2001, 1);
  before(async () => {
    page = await browser.open('<input type="file" id="photo">');
  });
  for (const [picked, expected] of rows) {
    test(`"${picked}" becomes "${expected}"`, async () => {
      // The page's own code builds these files, so that names no file system holds, and types
      // that no extension gives, reach the input.
      const [file] = await pickAndWait(page, '#photo', {name: picked, mimeType: 'image/png', buffer});
      assert.equal(file.name, expected);
    });
  }
});

test('a re-encoded file is a JPEG with the picked lastModified and white where it was transparent',
     async () => {
       const lastModified = Date.UTC(2021, 4, 4, 3, 2, 1);
       const path = await browser.fixture('sticker.png', halfTransparentPng(2400, 100), {lastModified});
       const page = await browser.open('<input type="file" id="photo">');
       const [file] = await pickAndWait(page, '#photo', path);
       assert.deepEqual(
           {type: file.type, lastModified: file.lastModified, edges: [file.width, file.height]},
           {type: 'image/jpeg', lastModified, edges: [2000, 83]});
       const [left, right] =
           await page.evaluate(() => kit.pixels('#photo', 0, [[400, 41], [1600, 41]]));
       const near = (actual, expected) => actual.slice(0, 3).every((v, i) => Math.abs(v - expected[i]) <= 12);
       assert.ok(near(left, [255, 255, 255]), `transparent part came out ${left}`);
       assert.ok(near(right, [255, 0, 0]), `opaque red came out ${right}`);
     });

test('the JPEG is the engine\'s encoding at quality 0.78 of the picture drawn on white', async () => {
  const bytes = halfTransparentPng(2600, 300);
  const page = await browser.open('<input type="file" id="photo">', {
    beforeInstall: () => {
      window.originals = [];
      window.addEventListener('change', (event) => originals.push(...event.target.files), true);
    },
  });
  const [file] = await pickAndWait(page, '#photo', await browser.fixture('banner.png', bytes));
  const reference = await page.evaluate(async () => {
    const bitmap = await createImageBitmap(originals[0]);
    const canvas = document.createElement('canvas');
    canvas.width = 2000;
    canvas.height = 231;
    const context = canvas.getContext('2d', {alpha: false});
    context.fillStyle = '#fff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.drawImage(bitmap, 0, 0, canvas.width, canvas.height);
    const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/jpeg', 0.78));
    const hash = await crypto.subtle.digest('SHA-256', await blob.arrayBuffer());
    return [...new Uint8Array(hash)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
  });
  assert.equal(file.sha256, reference);
});

test('mixed files keep their count and order, only the large picture re-encoded', async () => {
  const pdf = Buffer.from('%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n');
  const small = greyPng(10, 10);
  const text = Buffer.from('notes\n');
  const paths = [
    await browser.fixture('contract.pdf', pdf),
    await browser.fixture('large.png', greyPng(2001, 10)),
    await browser.fixture('small.png', small),
    await browser.fixture('notes.txt', text),
  ];
  const page = await browser.open('<input type="file" id="photo" multiple>');
  const files = await pickAndWait(page, '#photo', paths);
  assert.deepEqual(files.map((file) => [file.name, file.type, file.sha256 ?? null]), [
    ['contract.pdf', 'application/pdf', sha256(pdf)],
    ['large.jpg', 'image/jpeg', files[1].sha256],
    ['small.png', 'image/png', sha256(small)],
    ['notes.txt', 'text/plain', sha256(text)],
  ]);
  assert.deepEqual([files[1].width, files[1].height], [2000, 10]);
});

describe('what the page sees of a change', () => {
  test('a change without pictures reaches the page untouched: no mark, no hold, no second event',
       async () => {
         const page = await browser.open('<input type="file" id="photo" multiple>');
         const pdf = await browser.fixture('contract.pdf', Buffer.from('%PDF-1.4\n%%EOF\n'));
         const [file] = await pickAndWait(page, '#photo', pdf);
         assert.equal(file.name, 'contract.pdf');
         assert.deepEqual((await events(page, 'change', 'photo')).map((event) => event.trusted),
                          [true]);
         // A change of an input that holds no file is delivered within its own dispatch.
         const delivered = await page.evaluate(() => {
           const input = document.querySelector('#photo');
           input.value = '';
           const seen = kit.events('change', 'photo').length;
           input.dispatchEvent(new Event('change', {bubbles: true}));
           return kit.events('change', 'photo').length - seen;
         });
         assert.equal(delivered, 1);
         assert.deepEqual(await events(page, 'mark'), []);
       });

  test('a change of small pictures is held and passed on once with the same files', async () => {
    const bytes = greyPng(40, 30);
    const page = await browser.open('<input type="file" id="photo">');
    const [file] = await pickAndWait(page, '#photo', await browser.fixture('icon.png', bytes));
    assert.deepEqual([file.name, file.sha256], ['icon.png', sha256(bytes)]);
    const changes = await events(page, 'change', 'photo');
    assert.deepEqual(changes.map((event) => event.trusted), [false]);
  });

  test('the "input" event is not held: it carries the files as picked', async () => {
    const page = await browser.open('<input type="file" id="photo">');
    await pickAndWait(page, '#photo', await browser.fixture('large.png', greyPng(2001, 10)));
    const inputs = await events(page, 'input', 'photo');
    assert.deepEqual(inputs.map((event) => [event.trusted, event.files.map((file) => file.name)]),
                     [[true, ['large.png']]]);
  });
});
