/*
 * Unpacks a ZIP archive held in memory and decodes the WAV clips its voz.json names into a
 * VoicePack. ReadVoicePackFile gathers a file's bytes for ReadVoicePack, which runs ReadPack: the
 * archive's directory becomes a map from name to Entry, EntryData unpacks voz.json through it, and
 * then each line's clip goes through EntryData and DecodeWav. The helpers work on spans into the
 * caller's bytes and share no state. A fault they find is thrown as Refused and turned into the
 * refusal sentence in ReadVoicePack.
 */
#include "host/common/voice_pack.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>

namespace host {
namespace {

// A refusal on its way out: the reading stops at the first fault found.
struct Refused {
  // Worded to follow a mention of the pack, hence the sentences that start with "it" or "its".
  std::string sentence;
};

// Little-endian, put together byte by byte, so neither alignment nor the machine's byte order
// matters. The caller must know that at + 1 is inside the span.
uint32_t Le16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8;
}

uint32_t Le32(std::span<const uint8_t> bytes, size_t at) {
  return Le16(bytes, at) | Le16(bytes, at + 2) << 16;
}

// `length` bytes from `at`, when the span holds them all.
std::span<const uint8_t> Slice(std::span<const uint8_t> bytes, size_t at, size_t length,
                               const char* what) {
  // Compared by subtraction because at + length could wrap around. With 100 bytes, at 90 and
  // length 20, 20 > 10 refuses; the first test keeps the subtraction from going below zero.
  if (at > bytes.size() || length > bytes.size() - at) {
    throw Refused{std::string("it is not a whole ZIP archive (") + what + " runs past its end)"};
  }
  return bytes.subspan(at, length);
}

// What the directory says of one entry. The local header's own copies of these fields are not
// consulted.
struct Entry {
  uint16_t method = 0;
  uint32_t crc = 0;
  size_t packed = 0, size = 0, local_header = 0;
};

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
// The fixed parts of the three records; names, extra fields and comments of varying length come
// after them.
constexpr size_t kEndBytes = 22, kCentralBytes = 46, kLocalBytes = 30;

// The end record: the last 22 bytes, or up to 64 KiB of comment before it.
size_t FindEndRecord(std::span<const uint8_t> bytes) {
  if (bytes.size() < kEndBytes) throw Refused{"it is not a ZIP archive (it is too short)"};
  // The comment's length is a 16-bit field, so the record can start no earlier than this: in a
  // file of 100000 bytes, at 100000 - 22 - 65535 = 34443.
  const size_t lowest = bytes.size() > kEndBytes + 0xFFFF ? bytes.size() - kEndBytes - 0xFFFF : 0;
  // Starts one too high because at-- lowers it before the body runs: the first place tried is size
  // - 22, and the last is lowest, even when that is 0.
  for (size_t at = bytes.size() - kEndBytes + 1; at-- > lowest;) {
    // The comment must end exactly where the file does, so that signature bytes which happen to
    // stand inside a comment are not taken for the record.
    if (Le32(bytes, at) == kEndSignature && at + kEndBytes + Le16(bytes, at + 20) == bytes.size()) {
      return at;
    }
  }
  throw Refused{"it is not a ZIP archive"};
}

// A plain entry name: no folder, no "..", nothing a file system reads as a
// path, no control characters.
bool PlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // The cast keeps bytes from 128 up, as in UTF-8 names, from counting as negative and so as
    // control characters.
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) return false;
  }
  return true;
}

std::map<std::string, Entry, std::less<>> ReadDirectory(std::span<const uint8_t> bytes) {
  const size_t end = FindEndRecord(bytes);
  const uint32_t count = Le16(bytes, end + 10);
  // This disk's number, the directory's disk, and the entries on this disk against the total: an
  // archive in one piece has 0, 0 and equal counts.
  if (Le16(bytes, end + 4) != 0 || Le16(bytes, end + 6) != 0 || Le16(bytes, end + 8) != count) {
    throw Refused{"it is a ZIP archive split over several files"};
  }
  const std::span<const uint8_t> directory =
      Slice(bytes, Le32(bytes, end + 16), Le32(bytes, end + 12), "its directory");
  std::map<std::string, Entry, std::less<>> entries;
  size_t at = 0;
  // The count comes from the file, but each turn must find a whole 46-byte header in the
  // directory, so a false count soon ends in a refusal.
  for (uint32_t n = 0; n < count; ++n) {
    const auto header = Slice(directory, at, kCentralBytes, "its directory");
    if (Le32(header, 0) != kCentralSignature) throw Refused{"its ZIP directory is broken"};
    const size_t name_length = Le16(header, 28);
    const size_t skipped = Le16(header, 30) + Le16(header, 32);
    const auto name_bytes = Slice(directory, at + kCentralBytes, name_length, "its directory");
    const std::string name(name_bytes.begin(), name_bytes.end());
    // Called only for its check that the extra field and comment are there; the bytes themselves
    // are not used.
    Slice(directory, at + kCentralBytes + name_length, skipped, "its directory");
    // Moved on before the folder test, so that its continue still leads to the next header.
    at += kCentralBytes + name_length + skipped;
    if (!name.empty() && name.back() == '/') continue;  // a folder: nothing to read
    if (Le16(header, 8) & 1) throw Refused{"its entry \"" + name + "\" is encrypted"};
    Entry entry{static_cast<uint16_t>(Le16(header, 10)), Le32(header, 16), Le32(header, 20),
                Le32(header, 24), Le32(header, 42)};
    // ZIP64 puts this value in a 32-bit field to say that the real one stands in the extra field,
    // which is not read here.
    if (entry.packed == 0xFFFFFFFF || entry.size == 0xFFFFFFFF ||
        entry.local_header == 0xFFFFFFFF) {
      throw Refused{"its entry \"" + name + "\" is larger than a pack can be"};
    }
    // With two entries of one name, which one is meant would depend on the reader, so neither is
    // taken.
    if (!entries.emplace(name, entry).second) {
      throw Refused{"it holds the entry \"" + name + "\" twice"};
    }
  }
  return entries;
}

std::vector<uint8_t> Inflated(std::span<const uint8_t> packed, size_t size,
                              const std::string& name) {
  // The size is the archive's claim; EntryData has held it to its limit before this allocates.
  std::vector<uint8_t> out(size);
  z_stream stream{};
  // Negative window bits mean raw deflate data, without zlib's header and checksum, which is how
  // ZIP stores it.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) throw Refused{"it could not be unpacked"};
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  const size_t made = stream.total_out;
  inflateEnd(&stream);
  // Output that would outgrow the buffer never reaches Z_STREAM_END, and output that falls short
  // fails the size comparison, so the claimed size must be exact.
  if (result != Z_STREAM_END || made != size) {
    throw Refused{"its entry \"" + name + "\" does not unpack"};
  }
  return out;
}

std::vector<uint8_t> EntryData(std::span<const uint8_t> bytes, const std::string& name,
                               const Entry& entry, size_t most) {
  if (entry.size > most) throw Refused{"its entry \"" + name + "\" is too large"};
  const auto local = Slice(bytes, entry.local_header, kLocalBytes, "an entry");
  if (Le32(local, 0) != kLocalSignature) throw Refused{"its entry \"" + name + "\" is broken"};
  // The name and extra lengths come from the local header, since its extra field may differ in
  // length from the directory's.
  const size_t data_at = entry.local_header + kLocalBytes + Le16(local, 26) + Le16(local, 28);
  const auto packed = Slice(bytes, data_at, entry.packed, "an entry");
  std::vector<uint8_t> data;
  if (entry.method == 0) {
    if (entry.packed != entry.size) throw Refused{"its entry \"" + name + "\" is broken"};
    data.assign(packed.begin(), packed.end());
  } else if (entry.method == 8) {
    data = Inflated(packed, entry.size, name);
  } else {
    throw Refused{"its entry \"" + name + "\" is packed in a way other than stored or deflated"};
  }
  // The checksum covers the unpacked bytes, so it is checked after either way of packing.
  if (crc32(0, data.data(), static_cast<uInt>(data.size())) != entry.crc) {
    throw Refused{"its entry \"" + name + "\" is damaged (its checksum does not match)"};
  }
  return data;
}

VoiceClip DecodeWav(std::span<const uint8_t> wav, const std::string& name) {
  const std::string what = "the clip \"" + name + "\" ";
  if (wav.size() < 12 || Le32(wav, 0) != 0x46464952 || Le32(wav, 8) != 0x45564157) {
    throw Refused{what + "is not a WAV file"};
  }
  // Empty until a "fmt " chunk is accepted; then it is also the clip that the "data" chunk fills
  // and returns.
  std::optional<VoiceClip> format;
  for (size_t at = 12; at + 8 <= wav.size();) {
    const uint32_t id = Le32(wav, at);
    const size_t length = Le32(wav, at + 4);
    // The loop's condition keeps at + 8 within the file, so this subtraction cannot wrap.
    if (length > wav.size() - at - 8) throw Refused{what + "is cut short"};
    const auto body = wav.subspan(at + 8, length);
    if (id == 0x20746d66) {  // "fmt "
      // The fields are the format tag (1 is PCM), the channels and the bits per sample. The length
      // is tested first, so the reads stay inside the chunk.
      if (length < 16 || Le16(body, 0) != 1 || Le16(body, 2) != 1 || Le16(body, 14) != 16) {
        throw Refused{what + "is not PCM 16-bit mono"};
      }
      format = VoiceClip{static_cast<int>(Le32(body, 4)), {}};
      // A rate too big for int turns negative in the cast and is refused here as too low.
      if (format->rate < kClipLowestRate || format->rate > kClipHighestRate) {
        throw Refused{what + "has a rate outside 8000 to 48000 Hz"};
      }
    } else if (id == 0x61746164) {  // "data"
      if (!format) throw Refused{what + "has its sound before its format"};
      // An odd last byte is dropped: 7 bytes give 3 samples.
      const size_t count = length / 2;
      if (count == 0) throw Refused{what + "holds no sound"};
      // Counted at the clip's own rate: at 8000 Hz the most is 80000 samples.
      if (count > static_cast<size_t>(format->rate) * kClipMostSeconds) {
        throw Refused{what + "is longer than 10 seconds"};
      }
      format->samples.resize(count);
      for (size_t n = 0; n < count; ++n) {
        format->samples[n] = static_cast<int16_t>(Le16(body, 2 * n));
      }
      return *format;
    }
    at += 8 + length + (length & 1);  // chunks are padded to even lengths
  }
  throw Refused{what + "holds no sound"};
}

constexpr std::string_view kLanguages[] = {"es", "ca", "gl", "eu", "en"};

VoicePack ReadPack(std::span<const uint8_t> bytes) {
  if (bytes.size() > kPackMostBytes) throw Refused{"it is larger than 16 MiB"};
  const auto entries = ReadDirectory(bytes);
  const auto description = entries.find("voz.json");
  if (description == entries.end()) throw Refused{"it has no voz.json"};
  const std::vector<uint8_t> text =
      EntryData(bytes, description->first, description->second, kDescriptionMostBytes);
  // The last argument turns exceptions off; bad text gives a discarded value instead.
  const auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded()) throw Refused{"its voz.json is not JSON"};
  // The order matters: value() throws on anything but an object, and [] on a const object needs
  // the key to exist.
  if (!json.is_object() || json.value("formato", nlohmann::json()) != "cuerpo-voz" ||
      !json.contains("version") || !json["version"].is_number_integer()) {
    throw Refused{"its voz.json is not a cuerpo-voz description"};
  }
  if (json["version"] != 1) throw Refused{"its voz.json has a version this game does not know"};
  VoicePack pack;
  const auto language = json.value("lengua", nlohmann::json());
  for (std::string_view known : kLanguages) {
    if (language.is_string() && language.get<std::string>() == known) pack.language = known;
  }
  if (pack.language.empty()) throw Refused{"its voz.json names no language the game speaks"};
  const auto clips = json.value("clips", nlohmann::json());
  if (!clips.is_object()) throw Refused{"its voz.json lists no clips"};
  // Unknown lines are refused here and missing ones in the next loop, so the clips must match
  // kVoiceLines exactly.
  for (const auto& [id, entry_name] : clips.items()) {
    if (!VoiceLineById(id))
      throw Refused{"its voz.json names a line \"" + id + "\" the game does not say"};
  }
  for (size_t line = 0; line < kVoiceLines.size(); ++line) {
    const std::string id(kVoiceLines[line].id);
    if (!clips.contains(id) || !clips[id].is_string()) {
      throw Refused{"it has no clip for the line \"" + id + "\""};
    }
    const std::string name = clips[id].get<std::string>();
    if (!PlainName(name)) throw Refused{"its clip name \"" + name + "\" is not a plain name"};
    const auto found = entries.find(name);
    if (found == entries.end()) throw Refused{"it has no entry \"" + name + "\""};
    // Room for the longest clip, 2 * 48000 * 10 = 960000 bytes, plus headers and other chunks:
    // 964160 in all.
    const size_t most = 64 + 2u * kClipHighestRate * kClipMostSeconds + 4096;
    pack.clips[line] = DecodeWav(EntryData(bytes, name, found->second, most), name);
  }
  return pack;
}

}  // namespace

VoicePackRead ReadVoicePack(std::span<const uint8_t> bytes) {
  try {
    return {ReadPack(bytes), {}};
  } catch (const Refused& refused) {
    return {std::nullopt, refused.sentence};
  }
}

VoicePackRead ReadVoicePackFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {std::nullopt, "it cannot be read"};
  std::vector<uint8_t> bytes;
  char chunk[65536];
  // The last, partly filled read reports failure yet has bytes, hence gcount().
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
    bytes.insert(bytes.end(), chunk, chunk + file.gcount());
    // Tested after each chunk, so an endless source is given up at most 64 KiB past the limit.
    if (bytes.size() > kPackMostBytes) return {std::nullopt, "it is larger than 16 MiB"};
  }
  if (file.bad()) return {std::nullopt, "it cannot be read"};
  return ReadVoicePack(bytes);
}

}  // namespace host
