// Pixel sizes read from the headers of PNG and JPEG files, without decoding them.

const pngSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

/** {format: 'png'|'jpeg', width, height} of `data` (a Buffer), or null for anything else. */
export function imageDimensions(data) {
  return pngDimensions(data) ?? jpegDimensions(data);
}

// The first chunk of a PNG file is IHDR, which opens with the width and the height.
function pngDimensions(data) {
  if (data.length < 24 || !data.subarray(0, 8).equals(pngSignature)) return null;
  if (data.toString('latin1', 12, 16) !== 'IHDR') return null;
  return {format: 'png', width: data.readUInt32BE(16), height: data.readUInt32BE(20)};
}

// Start-of-frame markers: every 0xC0..0xCF except DHT (C4), JPG (C8) and DAC (CC).
function isStartOfFrame(marker) {
  return marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 && marker !== 0xcc;
}

// Walks the marker segments up to the first start-of-frame, which holds height and width; the
// entropy-coded data after start-of-scan is never reached for a well-formed file.
function jpegDimensions(data) {
  if (data.length < 4 || data[0] !== 0xff || data[1] !== 0xd8) return null;
  let position = 2;
  while (position < data.length) {
    if (data[position] !== 0xff) return null;
    while (data[position] === 0xff) position++;  // fill bytes before a marker
    if (position >= data.length) return null;
    const marker = data[position++];
    if (marker === 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length field
    if (marker === 0xd9 || marker === 0xda) return null;  // end of image or scan before a frame
    if (position + 2 > data.length) return null;
    const length = data.readUInt16BE(position);
    if (length < 2 || position + length > data.length) return null;
    if (isStartOfFrame(marker)) {
      if (length < 7) return null;
      return {
        format: 'jpeg',
        height: data.readUInt16BE(position + 3),
        width: data.readUInt16BE(position + 5),
      };
    }
    position += length;
  }
  return null;
}
