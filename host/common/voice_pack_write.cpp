// Writing packs: WAV clips and a ZIP archive of them with voz.json.
#include <zlib.h>

#include <nlohmann/json.hpp>

#include "host/common/voice_pack.h"

namespace host {
namespace {

// Low byte first, as both WAV and ZIP want it. Bits above the sixteenth are dropped, which Put32
// and the signed samples' casts can rely on.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Byte by byte: GCC 12 at -O3 takes a range insert into a vector that may
// be empty for an overflow (stringop-overflow), which -Werror makes fatal.
void PutText(std::vector<uint8_t>& out, std::string_view text) {
  for (char c : text) out.push_back(static_cast<uint8_t>(c));
}

std::vector<uint8_t> Deflated(const std::vector<uint8_t>& data) {
  z_stream stream{};
  // Raw deflate, to match the negative window bits that Inflated reads with.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the most the output can take, so a single call with Z_FINISH has room for
  // all of it; the buffer is then cut to what was made.
  std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())));
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace

std::vector<uint8_t> WavBytes(const VoiceClip& clip) {
  const auto data_bytes = static_cast<uint32_t>(clip.samples.size() * 2);
  std::vector<uint8_t> out;
  PutText(out, "RIFF");
  // The size of all that follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
  // chunk's header, then the samples. One second at 8000 Hz gives 36 + 16000 = 16036.
  Put32(out, 36 + data_bytes);
  PutText(out, "WAVEfmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(clip.rate));
  // Bytes per second, at two bytes a sample: 44100 for a rate of 22050. The next two fields are
  // bytes per frame and bits per sample.
  Put32(out, static_cast<uint32_t>(clip.rate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutText(out, "data");
  Put32(out, data_bytes);
  for (int16_t sample : clip.samples) Put16(out, static_cast<uint16_t>(sample));
  return out;
}

std::vector<uint8_t> ZipBytes(const std::vector<ZipEntry>& entries) {
  std::vector<uint8_t> out, directory;
  for (const ZipEntry& entry : entries) {
    const std::vector<uint8_t> packed = entry.deflate ? Deflated(entry.data) : entry.data;
    // Taken over the data before packing, since the reader checks it after unpacking.
    const auto crc =
        static_cast<uint32_t>(crc32(0, entry.data.data(), static_cast<uInt>(entry.data.size())));
    // Noted before the local header is written, because the directory must point at that header's
    // first byte.
    const auto offset = static_cast<uint32_t>(out.size());
    // The local header and the directory's entry share every field but
    // their first ones.
    std::vector<uint8_t> common;
    Put16(common, 20);      // version needed: 2.0
    Put16(common, 0x0800);  // names in UTF-8
    Put16(common, entry.deflate ? 8 : 0);
    Put16(common, 0);     // time
    // Time and date are constants, so the bytes do not depend on when the pack was written.
    Put16(common, 0x21);  // date: 1980-01-01
    Put32(common, crc);
    Put32(common, static_cast<uint32_t>(packed.size()));
    Put32(common, static_cast<uint32_t>(entry.data.size()));
    Put16(common, static_cast<uint32_t>(entry.name.size()));
    Put16(common, 0);  // no extra field
    // The signature and the 26 shared bytes make the 30-byte local header; the directory's entry
    // adds 16 more to reach its 46.
    Put32(out, 0x04034b50);
    out.insert(out.end(), common.begin(), common.end());
    PutText(out, entry.name);
    out.insert(out.end(), packed.begin(), packed.end());

    Put32(directory, 0x02014b50);
    Put16(directory, 0x0314);  // made by: Unix, 2.0
    directory.insert(directory.end(), common.begin(), common.end());
    Put16(directory, 0);               // no comment
    Put16(directory, 0);               // disk 0
    Put16(directory, 0);               // internal attributes
    // The upper half of this field holds the Unix file mode.
    Put32(directory, 0100644u << 16);  // a plain file, rw-r--r--
    Put32(directory, offset);
    PutText(directory, entry.name);
  }
  // The directory follows the last entry, so its place is known only now.
  const auto directory_at = static_cast<uint32_t>(out.size());
  out.insert(out.end(), directory.begin(), directory.end());
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  // Entries on this disk and entries in all; ReadDirectory refuses an archive where they differ.
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put32(out, static_cast<uint32_t>(directory.size()));
  Put32(out, directory_at);
  // No comment, so the end record is the file's last 22 bytes, the first place FindEndRecord
  // looks.
  Put16(out, 0);
  return out;
}

// The clip entries are made first, because their names go into the description; its text is then
// put in front, so voz.json opens the archive. The language is written as it stands, and ReadPack
// accepts only the codes it knows.
std::vector<uint8_t> VoicePackBytes(const VoicePack& pack) {
  nlohmann::ordered_json description{
      {"formato", "cuerpo-voz"}, {"version", 1}, {"lengua", pack.language}};
  nlohmann::ordered_json clips = nlohmann::ordered_json::object();
  std::vector<ZipEntry> entries;
  for (size_t line = 0; line < kVoiceLines.size(); ++line) {
    const std::string name = std::string(kVoiceLines[line].id) + ".wav";
    clips[std::string(kVoiceLines[line].id)] = name;
    entries.push_back({name, WavBytes(pack.clips[line]), true});
  }
  description["clips"] = clips;
  const std::string text = description.dump();
  entries.insert(entries.begin(), {"voz.json", std::vector<uint8_t>(text.begin(), text.end())});
  return ZipBytes(entries);
}

}  // namespace host
