// A voice pack: the nine lines' clips in one ZIP file with their description
// (voz.json), in the form docs/voice.md gives. Reading takes the file's
// bytes and gives either the whole pack, every clip decoded, or one sentence
// saying what is wrong with it: a pack is never taken in part. Nothing here
// trusts the bytes: every length, offset and count is checked against the
// file and the limits below before it is used, so that any input at all
// (the fuzzer's) ends in a pack or a refusal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/common/voice_lines.h"

namespace host {

// One line's recording: mono 16-bit samples at `rate`.
struct VoiceClip {
  int rate = 0;
  std::vector<int16_t> samples;
};

struct VoicePack {
  std::string language;  // "es", "ca", "gl", "eu", "en"
  // In the order of kVoiceLines.
  std::array<VoiceClip, kVoiceLines.size()> clips;
};

// The limits a pack is held to.
inline constexpr size_t kPackMostBytes = 16u << 20;
inline constexpr int kClipLowestRate = 8000;
inline constexpr int kClipHighestRate = 48000;
inline constexpr int kClipMostSeconds = 10;
// What voz.json may take at most: it is a few lines.
inline constexpr size_t kDescriptionMostBytes = 64u << 10;

struct VoicePackRead {
  std::optional<VoicePack> pack;
  std::string refusal;  // one sentence when there is no pack
};

VoicePackRead ReadVoicePack(std::span<const uint8_t> bytes);

// The file at `path`: a missing or unreadable file, or one over the size
// limit, is refused like a broken one.
VoicePackRead ReadVoicePackFile(const std::string& path);

// The clip's samples as one WAV file (PCM 16-bit mono), as packs hold them.
std::vector<uint8_t> WavBytes(const VoiceClip& clip);

// A pack's bytes: voz.json and one WAV entry per line ("falta.wav", ...),
// deflated. What the recorder writes, and what tests start from.
std::vector<uint8_t> VoicePackBytes(const VoicePack& pack);

// One ZIP entry, for writers of packs that are not whole (tests).
struct ZipEntry {
  std::string name;
  std::vector<uint8_t> data;
  bool deflate = true;
};
std::vector<uint8_t> ZipBytes(const std::vector<ZipEntry>& entries);

}  // namespace host
