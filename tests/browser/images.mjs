// PNG files built byte by byte, so each test gets exactly the edges and the file size it needs.
import {deflateSync} from 'node:zlib';

// The CRC-32 of PNG chunks (zlib.crc32 is missing from the Node versions that Debian ships).
const crcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// `row(y)` gives the pixels of one row: one byte each (grey) or four (RGBA) when `alpha` is set.
export function png({width, height, alpha = false, row}) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = alpha ? 6 : 0;
  const lines = [];
  for (let y = 0; y < height; ++y) lines.push(Buffer.from([0]), row(y));
  return Buffer.concat([
    signature,
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(lines), {level: 1})),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

export function greyPng(width, height, grey = 128) {
  const line = Buffer.alloc(width, grey);
  return png({width, height, row: () => line});
}

// Left half fully transparent, right half opaque red.
export function halfTransparentPng(width, height) {
  const line = Buffer.alloc(width * 4);
  for (let x = Math.ceil(width / 2); x < width; ++x) line.set([255, 0, 0, 255], x * 4);
  return png({width, height, alpha: true, row: () => line});
}

// Grows a PNG to exactly `size` bytes with a text chunk before IEND, which decoders skip.
export function padPng(file, size) {
  const chunkOverhead = 12;
  const keyword = Buffer.from('Comment\0', 'latin1');
  const fill = size - file.length - chunkOverhead - keyword.length;
  if (fill < 0) throw new Error(`a ${file.length}-byte PNG cannot be padded to ${size} bytes`);
  const iend = file.length - chunkOverhead;
  const text = chunk('tEXt', Buffer.concat([keyword, Buffer.alloc(fill, 0x20)]));
  const padded = Buffer.concat([file.subarray(0, iend), text, file.subarray(iend)]);
  if (padded.length !== size) throw new Error('padding miscounted');
  return padded;
}
