// The pictures' pack (host/web/pack_pictures.mjs) back into its files,
// byte for byte: a Map of each file's name to its bytes. A language's pack
// of pictures with words (cuerpo-ca.pack) is made on the game's pack
// (cuerpo.pack) and takes the pieces it shares with it from there: it is
// read with `base`, the game's pack as it came (plain, an ArrayBuffer).
export function unpackPictures(buffer, base = null) {
  const pack = readPack(buffer);
  let pieces = pack.pieces;
  if (pack.onBase) {
    if (!base) throw new Error('a language\'s picture pack: read without the game\'s pack');
    const game = readPack(base);
    if (game.onBase || game.pieces.length !== pack.onBase.pieces || base.byteLength !== pack.onBase.bytes) {
      throw new Error('a language\'s picture pack: made on another game\'s pack');
    }
    pieces = [...game.pieces, ...pack.pieces];
  }
  const result = new Map();
  pack.files.forEach((f) => {
    if (f.numbers.some((n) => n >= pieces.length)) throw new Error('cuerpo.pack: a piece that is not there');
    const file = new Uint8Array(f.numbers.reduce((sum, n) => sum + pieces[n].length, 0));
    let to = 0;
    for (const n of f.numbers) {
      file.set(pieces[n], to);
      to += pieces[n].length;
    }
    result.set(f.name, file);
  });
  return result;
}

// {files: [{name, numbers}], pieces: [Uint8Array], onBase: null or
// {pieces, bytes} of the game's pack it is made on}.
function readPack(buffer) {
  const view = new DataView(buffer);
  const bytes = new Uint8Array(buffer);
  const text = (at, length) => String.fromCharCode(...bytes.subarray(at, at + length));
  const magic = buffer.byteLength >= 16 ? text(0, 8) : '';
  if (magic !== 'CUERPOP2' && magic !== 'CUERPOD2') throw new Error('cuerpo.pack: not a picture pack');
  let at = 8;
  const u32 = () => {
    if (at + 4 > buffer.byteLength) throw new Error('cuerpo.pack: cut short');
    at += 4;
    return view.getUint32(at - 4, true);
  };
  const onBase = magic === 'CUERPOD2' ? {pieces: u32(), bytes: u32()} : null;
  const fileCount = u32();
  const pieceCount = u32();
  const files = [];
  for (let i = 0; i < fileCount; ++i) {
    const length = bytes[at++];
    const name = text(at, length);
    at += length;
    files.push({name, count: u32()});
  }
  if (at + 2 * pieceCount + 2 * files.reduce((n, f) => n + f.count, 0) > buffer.byteLength) {
    throw new Error('cuerpo.pack: cut short');
  }
  const lengths = [];
  for (let i = 0; i < pieceCount; ++i, at += 2) lengths.push(view.getUint16(at, true));
  for (const f of files) {
    f.numbers = [];
    let number = 0;
    for (let i = 0; i < f.count; ++i, at += 2) {
      number = (number + view.getUint16(at, true)) & 0xffff;
      f.numbers.push(number);
    }
  }
  const pieces = lengths.map((length) => {
    const piece = bytes.subarray(at, at + length);
    at += length;
    return piece;
  });
  if (at !== buffer.byteLength) throw new Error('cuerpo.pack: its length does not add up');
  return {files, pieces, onBase};
}
