// ZIP archives, as small as a voice pack needs: reading one whose entries
// are stored or deflated (inflated by the browser's DecompressionStream
// "deflate-raw"), and writing one whose entries are stored (clips of PCM
// do not shrink much, and a stored archive needs no compressor). No
// folders, no encryption, no ZIP64, no archive split in parts.
const kLocal = 0x04034b50;
const kCentral = 0x02014b50;
const kEnd = 0x06054b50;

// What is wrong with an archive: `reason`, a key of the adult page's texts
// (adult_texts.js: packNotZip ...), and the entry it is about, if any.
export class ZipError extends Error {
  constructor(reason, entry = null) {
    super(entry === null ? reason : `${reason}: ${entry}`);
    this.reason = reason;
    this.entry = entry;
  }
}

let crcTable = null;
export function crc32(bytes) {
  if (!crcTable) {
    crcTable = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      crcTable[n] = c >>> 0;
    }
  }
  let c = 0xffffffff;
  for (let i = 0; i < bytes.length; ++i) c = crcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// The archive's entries: a Map of each name to {method, size, read()},
// where read() gives the entry's bytes (a promise), checked against its
// CRC. Throws ZipError when `bytes` is not a ZIP archive this reads.
export function readZip(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let end = bytes.length - 22;
  const lowest = Math.max(0, bytes.length - 22 - 0xffff);
  while (end >= lowest && view.getUint32(end, true) !== kEnd) --end;
  if (end < lowest) throw new ZipError('packNotZip');
  const count = view.getUint16(end + 10, true);
  let at = view.getUint32(end + 16, true);
  const entries = new Map();
  const decoder = new TextDecoder();
  for (let i = 0; i < count; ++i) {
    if (at + 46 > bytes.length || view.getUint32(at, true) !== kCentral) throw new ZipError('packBrokenIndex');
    const flags = view.getUint16(at + 8, true);
    const method = view.getUint16(at + 10, true);
    const crc = view.getUint32(at + 16, true);
    const packedSize = view.getUint32(at + 20, true);
    const size = view.getUint32(at + 24, true);
    const nameLength = view.getUint16(at + 28, true);
    const local = view.getUint32(at + 42, true);
    const name = decoder.decode(bytes.subarray(at + 46, at + 46 + nameLength));
    at += 46 + nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
    if (flags & 1) throw new ZipError('packEncrypted', name);
    if (local + 30 > bytes.length || view.getUint32(local, true) !== kLocal) throw new ZipError('packBrokenIndex');
    const data = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
    if (data + packedSize > bytes.length) throw new ZipError('packCut', name);
    const packed = bytes.subarray(data, data + packedSize);
    entries.set(name, {method, size, read: () => unpack(name, method, packed, size, crc)});
  }
  return entries;
}

async function unpack(name, method, packed, size, crc) {
  let bytes;
  if (method === 0) {
    bytes = packed;
  } else if (method === 8) {
    if (typeof DecompressionStream !== 'function') throw new ZipError('packCannotInflate');
    try {
      const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
      bytes = new Uint8Array(await new Response(stream).arrayBuffer());
    } catch (e) {
      throw new ZipError('packBrokenEntry', name);
    }
  } else {
    throw new ZipError('packUnknownMethod', name);
  }
  if (bytes.length !== size || crc32(bytes) !== crc) throw new ZipError('packBrokenEntry', name);
  return bytes;
}

// A ZIP archive of stored entries [{name, bytes}], as one Uint8Array.
export function writeZip(files) {
  const encoder = new TextEncoder();
  const parts = [];
  const central = [];
  let offset = 0;
  // 1 January 2027, 00:00: a fixed time, so the same clips make the same file.
  const dosTime = 0;
  const dosDate = ((2027 - 1980) << 9) | (1 << 5) | 1;
  for (const {name, bytes} of files) {
    const nameBytes = encoder.encode(name);
    const crc = crc32(bytes);
    const local = new DataView(new ArrayBuffer(30));
    local.setUint32(0, kLocal, true);
    local.setUint16(4, 20, true);
    local.setUint16(6, 0x0800, true);  // names in UTF-8
    local.setUint16(8, 0, true);
    local.setUint16(10, dosTime, true);
    local.setUint16(12, dosDate, true);
    local.setUint32(14, crc, true);
    local.setUint32(18, bytes.length, true);
    local.setUint32(22, bytes.length, true);
    local.setUint16(26, nameBytes.length, true);
    const entry = new DataView(new ArrayBuffer(46));
    entry.setUint32(0, kCentral, true);
    entry.setUint16(4, 20, true);
    entry.setUint16(6, 20, true);
    entry.setUint16(8, 0x0800, true);
    entry.setUint16(12, dosTime, true);
    entry.setUint16(14, dosDate, true);
    entry.setUint32(16, crc, true);
    entry.setUint32(20, bytes.length, true);
    entry.setUint32(24, bytes.length, true);
    entry.setUint16(28, nameBytes.length, true);
    entry.setUint32(42, offset, true);
    parts.push(new Uint8Array(local.buffer), nameBytes, bytes);
    central.push(new Uint8Array(entry.buffer), nameBytes);
    offset += 30 + nameBytes.length + bytes.length;
  }
  const centralSize = central.reduce((sum, p) => sum + p.length, 0);
  const end = new DataView(new ArrayBuffer(22));
  end.setUint32(0, kEnd, true);
  end.setUint16(8, files.length, true);
  end.setUint16(10, files.length, true);
  end.setUint32(12, centralSize, true);
  end.setUint32(16, offset, true);
  const all = [...parts, ...central, new Uint8Array(end.buffer)];
  const out = new Uint8Array(all.reduce((sum, p) => sum + p.length, 0));
  let at = 0;
  for (const p of all) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}
