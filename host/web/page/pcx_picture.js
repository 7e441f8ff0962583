// A PCX picture of the game's (four planes of one bit, run-length encoded,
// its 16 colours in its header) as RGBA pixels, for the adult page's
// pictures of the lines; the game draws its pictures itself.
export function decodePcx(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (bytes.length < 128 || bytes[0] !== 10 || bytes[2] !== 1 || bytes[3] !== 1 || bytes[65] !== 4) {
    throw new Error('not a four-plane PCX picture');
  }
  const width = view.getUint16(8, true) - view.getUint16(4, true) + 1;
  const height = view.getUint16(10, true) - view.getUint16(6, true) + 1;
  const perPlane = view.getUint16(66, true);
  const line = new Uint8Array(perPlane * 4);
  const rgba = new Uint8ClampedArray(width * height * 4);
  let at = 128;
  for (let y = 0; y < height; ++y) {
    for (let filled = 0; filled < line.length;) {
      let value = bytes[at++];
      let count = 1;
      if (value >= 0xc0) {
        count = value & 0x3f;
        value = bytes[at++];
      }
      for (; count > 0 && filled < line.length; --count) line[filled++] = value;
    }
    for (let x = 0; x < width; ++x) {
      const bit = 0x80 >> (x & 7);
      let index = 0;
      for (let plane = 0; plane < 4; ++plane) if (line[plane * perPlane + (x >> 3)] & bit) index |= 1 << plane;
      const to = (y * width + x) * 4;
      rgba.set([bytes[16 + index * 3], bytes[17 + index * 3], bytes[18 + index * 3], 255], to);
    }
  }
  return {width, height, rgba};
}
