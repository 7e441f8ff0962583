// The pictures' pack (host/web/pack_pictures.mjs) back into the 43 files,
// byte for byte: a Map of each file's name to its bytes.
export function unpackPictures(buffer) {
  const view = new DataView(buffer);
  const bytes = new Uint8Array(buffer);
  const text = (at, length) => String.fromCharCode(...bytes.subarray(at, at + length));
  if (buffer.byteLength < 16 || text(0, 8) !== 'CUERPOP2') throw new Error('cuerpo.pack: not a picture pack');
  const fileCount = view.getUint32(8, true);
  const pieceCount = view.getUint32(12, true);
  let at = 16;
  const files = [];
  for (let i = 0; i < fileCount; ++i) {
    const length = bytes[at++];
    files.push({name: text(at, length), pieces: view.getUint32(at + length, true)});
    at += length + 4;
  }
  const lengths = [];
  for (let i = 0; i < pieceCount; ++i, at += 2) lengths.push(view.getUint16(at, true));
  const numbers = files.map((f) => {
    const list = [];
    let number = 0;
    for (let i = 0; i < f.pieces; ++i, at += 2) {
      number = (number + view.getUint16(at, true)) & 0xffff;
      list.push(number);
    }
    return list;
  });
  const starts = [];
  for (const length of lengths) {
    starts.push(at);
    at += length;
  }
  if (at !== buffer.byteLength) throw new Error('cuerpo.pack: its length does not add up');
  const result = new Map();
  files.forEach((f, i) => {
    const size = numbers[i].reduce((sum, n) => sum + lengths[n], 0);
    const file = new Uint8Array(size);
    let to = 0;
    for (const n of numbers[i]) {
      if (n >= pieceCount) throw new Error('cuerpo.pack: a piece that is not there');
      file.set(bytes.subarray(starts[n], starts[n] + lengths[n]), to);
      to += lengths[n];
    }
    result.set(f.name, file);
  });
  return result;
}
