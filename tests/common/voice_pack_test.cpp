// Voice packs read whole or refused whole, with a sentence that says why.
#include "host/common/voice_pack.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using host::VoiceClip;
using host::VoicePack;
using host::ZipEntry;

// A short clip that differs per line, so that a clip read back in the
// wrong place shows.
VoiceClip ClipFor(size_t line, int rate = 24000) {
  // At 24000 Hz the 240 samples below last 10 ms, far under the 10 second limit that a later case
  // goes past.
  VoiceClip clip{rate, {}};
  for (int n = 0; n < 240; ++n) clip.samples.push_back(static_cast<int16_t>(line * 1000 + n - 120));
  return clip;
}

// Input for the pack writer, VoicePackBytes. WholeEntries builds the same content as separate ZIP
// entries, so the reader is also tested on archives the writer did not make.
VoicePack WholePack() {
  VoicePack pack;
  pack.language = "es";
  for (size_t line = 0; line < pack.clips.size(); ++line) pack.clips[line] = ClipFor(line);
  return pack;
}

// `head` replaces the three leading fields and takes no comma at its end. `clips_extra` lands
// straight after the last clip, so it must begin with its own comma, as `,"nariz":"x.wav"` does.
std::string Json(const std::string& clips_extra = "", const std::string& head = "") {
  std::string text = "{" +
                     (head.empty() ? R"("formato":"cuerpo-voz","version":1,"lengua":"es")" : head) +
                     R"(,"clips":{)";
  bool first = true;
  // Appended piece by piece: GCC 12 at -O3 takes a chain of string sums
  // for an overlapping copy (-Wrestrict).
  for (const auto& line : host::kVoiceLines) {
    if (!first) text += ',';
    text.append("\"").append(line.id).append("\":\"").append(line.id).append(".wav\"");
    first = false;
  }
  return text + clips_extra + "}}";
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The entries of a whole pack, for a case to change one of them.
std::vector<ZipEntry> WholeEntries(bool deflate = true) {
  std::vector<ZipEntry> entries{{"voz.json", Bytes(Json()), deflate}};
  for (size_t line = 0; line < host::kVoiceLines.size(); ++line) {
    entries.push_back(
        {std::string(host::kVoiceLines[line].id) + ".wav", host::WavBytes(ClipFor(line)), deflate});
  }
  return entries;
}

TEST(VoicePack, ReadsBackEveryClipInItsPlaceStoredOrDeflated) {
  for (bool deflate : {true, false}) {
    const auto read = host::ReadVoicePack(host::ZipBytes(WholeEntries(deflate)));
    ASSERT_TRUE(read.pack) << read.refusal;
    EXPECT_EQ(read.pack->language, "es");
    for (size_t line = 0; line < host::kVoiceLines.size(); ++line) {
      EXPECT_EQ(read.pack->clips[line].rate, 24000);
      EXPECT_EQ(read.pack->clips[line].samples, ClipFor(line).samples) << line;
    }
  }
  const auto written = host::ReadVoicePack(host::VoicePackBytes(WholePack()));
  ASSERT_TRUE(written.pack) << written.refusal;
  EXPECT_EQ(written.pack->clips[6].samples, ClipFor(6).samples);
}

TEST(VoicePack, AClipAtAnyRateFrom8000To48000IsTaken) {
  // Both ends of the range and a rate between them. The other clips stay at 24000, so each pack
  // also mixes two rates.
  for (int rate : {8000, 22050, 48000}) {
    auto pack = WholePack();
    pack.clips[2] = ClipFor(2, rate);
    const auto read = host::ReadVoicePack(host::VoicePackBytes(pack));
    ASSERT_TRUE(read.pack) << rate << ": " << read.refusal;
    EXPECT_EQ(read.pack->clips[2].rate, rate);
  }
}

// Starts from a well-formed WAV and overwrites the low bytes of three 16-bit little-endian header
// fields: format at 20, channels at 22, bits per sample at 34. This relies on the fmt chunk coming
// first. The sample data and the other header fields stay as written for 16-bit mono, so a stereo
// case differs from a good clip in one byte.
std::vector<uint8_t> WavWith(int format, int channels, int rate, int bits, size_t samples) {
  VoiceClip clip{rate, std::vector<int16_t>(samples, 7)};
  auto wav = host::WavBytes(clip);
  wav[20] = static_cast<uint8_t>(format);
  wav[22] = static_cast<uint8_t>(channels);
  wav[34] = static_cast<uint8_t>(bits);
  return wav;
}

TEST(VoicePack, ABrokenPackIsRefusedWholeWithItsReason) {
  using Change = std::function<std::vector<uint8_t>()>;
  // Returns a function that does the work later, when the loop calls c.bytes(). Each case gets
  // fresh entries, so one case's change cannot reach another, and the archive is zipped after the
  // change.
  auto with = [](const std::function<void(std::vector<ZipEntry>&)>& change) {
    return [change] {
      auto entries = WholeEntries();
      change(entries);
      return host::ZipBytes(entries);
    };
  };
  // Keeps its own copy of the bytes, because the change runs long after the argument is gone.
  auto clip = [&](std::vector<uint8_t> wav) {
    return with([wav](std::vector<ZipEntry>& e) { e[7].data = wav; });  // cabeza.wav
  };
  // `says` is a piece of the expected refusal, not the whole sentence. Limits are tested just past
  // their edge: 80001 samples at 8000 Hz is one sample over 10 seconds.
  struct Case {
    const char* what;
    Change bytes;
    const char* says;
  } cases[] = {
      {"nothing at all", [] { return std::vector<uint8_t>{}; }, "not a ZIP archive"},
      {"a picture, not a ZIP", [] { return Bytes(std::string(400, 'P')); }, "not a ZIP archive"},
      {"a ZIP cut short",
       [] {
         auto bytes = host::ZipBytes(WholeEntries());
         // Takes 300 bytes out of the middle, not off the end. The directory at the end of the
         // archive survives, but the offsets it records no longer match.
         bytes.erase(bytes.begin() + 100, bytes.begin() + 400);
         return bytes;
       },
       "ZIP"},
      {"no voz.json", with([](auto& e) { e.erase(e.begin()); }), "no voz.json"},
      {"voz.json that is not JSON", with([](auto& e) { e[0].data = Bytes("{\"formato\":"); }),
       "not JSON"},
      {"another format", with([](auto& e) {
         e[0].data = Bytes(Json("", R"("formato":"otra","version":1,"lengua":"es")"));
       }),
       "not a cuerpo-voz"},
      {"a later version", with([](auto& e) {
         e[0].data = Bytes(Json("", R"("formato":"cuerpo-voz","version":2,"lengua":"es")"));
       }),
       "version"},
      {"a language the game does not speak", with([](auto& e) {
         e[0].data = Bytes(Json("", R"("formato":"cuerpo-voz","version":1,"lengua":"fr")"));
       }),
       "language"},
      {"a line missing", with([](auto& e) {
         std::string text = Json();
         // The 18 characters include the comma after the clip, which keeps the JSON well formed.
         // It also means "pies" must not be the last of kVoiceLines: without that comma find would
         // fail and replace would throw.
         text.replace(text.find(R"("pies":"pies.wav",)"), 18, "");
         e[0].data = Bytes(text);
       }),
       "no clip for the line \"pies\""},
      {"a line the game does not say",
       with([](auto& e) { e[0].data = Bytes(Json(R"(,"nariz":"x.wav")")); }), "\"nariz\""},
      {"an entry named that is not there", with([](auto& e) { e[4].name = "otro.wav"; }),
       "no entry \"piernas.wav\""},
      {"a clip named by a path", with([](auto& e) {
         std::string text = Json();
         // Searching with the quotes on finds the file name and not the key "esto"; 8 letters and
         // 2 quotes make the 10. The ZIP entry keeps its plain name.
         text.replace(text.find("\"esto.wav\""), 10, "\"../esto.wav\"");
         e[0].data = Bytes(text);
       }),
       "not a plain name"},
      {"an entry twice", with([](auto& e) { e.push_back(e[1]); }), "twice"},
      {"a damaged entry",
       [] {
         // Stored, not deflated: a flipped byte then leaves the entry's length as it was and
         // cannot upset decompression, so it is left to the checksum to show the damage.
         auto bytes = host::ZipBytes(WholeEntries(false));
         bytes[bytes.size() / 2] ^= 0x55;
         return bytes;
       },
       "damaged"},
      {"a clip that is not WAV", clip(Bytes("RIFF....AVI LIST")), "not a WAV file"},
      {"a stereo clip", clip(WavWith(1, 2, 24000, 16, 100)), "not PCM 16-bit mono"},
      {"an 8-bit clip", clip(WavWith(1, 1, 24000, 8, 100)), "not PCM 16-bit mono"},
      {"a float clip", clip(WavWith(3, 1, 24000, 16, 100)), "not PCM 16-bit mono"},
      {"a clip at 96 kHz", clip(WavWith(1, 1, 96000, 16, 100)), "rate"},
      {"a clip at 4 kHz", clip(WavWith(1, 1, 4000, 16, 100)), "rate"},
      {"an empty clip", clip(WavWith(1, 1, 24000, 16, 0)), "no sound"},
      {"a clip over 10 s", clip(WavWith(1, 1, 8000, 16, 80001)), "longer than 10 seconds"},
      {"a clip cut short", clip([] {
         auto wav = WavWith(1, 1, 24000, 16, 100);
         // 100 samples are 200 bytes of sound; the header still promises them, but only 150 are
         // left.
         wav.resize(wav.size() - 50);
         return wav;
       }()),
       "cut short"},
      {"over 16 MiB", [] { return std::vector<uint8_t>(host::kPackMostBytes + 1, 0); }, "16 MiB"},
  };
  for (const Case& c : cases) {
    const auto read = host::ReadVoicePack(c.bytes());
    // No pack may come back at all, even when a single clip is at fault.
    EXPECT_FALSE(read.pack) << c.what;
    EXPECT_NE(read.refusal.find(c.says), std::string::npos) << c.what << ": " << read.refusal;
  }
}

TEST(VoicePack, AFileThatIsNotThereIsRefused) {
  // Here the reason is compared whole, since no archive was read that could add details to it.
  const auto read = host::ReadVoicePackFile("/nonexistent/voz.zip");
  EXPECT_FALSE(read.pack);
  EXPECT_EQ(read.refusal, "it cannot be read");
}

}  // namespace
