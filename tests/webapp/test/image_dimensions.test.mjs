import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';

import {imageDimensions} from '../image_dimensions.mjs';

const fixture = (name) => readFileSync(new URL(`fixtures/${name}`, import.meta.url));

test('reads the sizes that encoders wrote', () => {
  const cases = [
    ['png_3x2.png', {format: 'png', width: 3, height: 2}],
    ['jpeg_progressive_5x4.jpg', {format: 'jpeg', width: 5, height: 4}],
    ['jpeg_comment_7x6.jpg', {format: 'jpeg', width: 7, height: 6}],
  ];
  for (const [name, expected] of cases)
    assert.deepEqual(imageDimensions(fixture(name)), expected, name);
});

test('skips an Exif segment and fill bytes before the frame header', () => {
  const jpeg = fixture('jpeg_comment_7x6.jpg');
  const exif = Buffer.concat([Buffer.from([0xff, 0xe1, 0x00, 0x0a]), Buffer.from('Exif\0\0MM')]);
  const padded =
      Buffer.concat([jpeg.subarray(0, 2), exif, Buffer.from([0xff, 0xff]), jpeg.subarray(2)]);
  assert.deepEqual(imageDimensions(padded), {format: 'jpeg', width: 7, height: 6});
});

// Where the size fields end: IHDR's height in a PNG, the frame header segment in a JPEG.
function headerEnd(data) {
  if (data[0] === 0x89) return 24;
  for (let i = 2; i + 1 < data.length; i++) {
    if (data[i] === 0xff && (data[i + 1] === 0xc0 || data[i + 1] === 0xc2))
      return i + 2 + data.readUInt16BE(i + 2);
  }
  throw new Error('fixture without a frame header');
}

test('gives null for a header cut short, at every cut, and reads it once complete', () => {
  for (const name of ['png_3x2.png', 'jpeg_progressive_5x4.jpg', 'jpeg_comment_7x6.jpg']) {
    const data = fixture(name);
    const end = headerEnd(data);
    for (let cut = 0; cut < end; cut++) {
      assert.equal(imageDimensions(data.subarray(0, cut)), null, `${name} cut at ${cut}`);
    }
    assert.deepEqual(imageDimensions(data.subarray(0, end)), imageDimensions(data), name);
  }
});

test('gives null for other formats and for text', () => {
  for (const other
           of [Buffer.from('GIF89a\x01\x00\x01\x00'), Buffer.from('plain text'), Buffer.alloc(0)]) {
    assert.equal(imageDimensions(other), null);
  }
});

test('stops at the start of scan when no frame header came before it', () => {
  const noFrame = Buffer.from([0xff, 0xd8, 0xff, 0xda, 0x00, 0x08, 1, 2, 3, 4, 5, 6, 0xff, 0xd9]);
  assert.equal(imageDimensions(noFrame), null);
});
