// Writes the voice pack fuzzer's seed corpus into the folder given on the
// command line: a few small whole packs (deflated and stored, every
// language, odd rates, a folder entry and an archive comment) and packs
// broken at each step the reader takes (the archive, its directory, an
// entry, voz.json, a WAV clip). Clips are a few milliseconds long, so that
// mutations land on the structure rather than on samples. Each seed is
// read back before it is written: a whole one must give a pack, a broken
// one a refusal, or the maker fails (a seed that is not what it says
// would leave a path of the reader unfuzzed without anyone knowing).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/common/voice_pack.h"

namespace {

using Bytes = std::vector<uint8_t>;

host::VoicePack SmallPack(const std::string& language, int rate, int ms) {
  host::VoicePack pack;
  pack.language = language;
  for (size_t line = 0; line < pack.clips.size(); ++line) {
    host::VoiceClip& clip = pack.clips[line];
    clip.rate = rate;
    const int count = rate * ms / 1000;
    for (int n = 0; n < count; ++n) {
      clip.samples.push_back(static_cast<int16_t>((n * 977 + static_cast<int>(line) * 131) % 8192));
    }
  }
  return pack;
}

std::string Description(const std::string& language, const std::string& extra = "") {
  std::string text =
      R"({"formato":"cuerpo-voz","version":1,"lengua":")" + language + R"(","clips":{)";
  for (size_t line = 0; line < host::kVoiceLines.size(); ++line) {
    const std::string id(host::kVoiceLines[line].id);
    text += (line ? "," : "") + ("\"" + id + "\":\"" + id + ".wav\"");
  }
  return text + extra + "}}";
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The entries of a whole pack, each stored or deflated, with voz.json's
// text and the clips' WAV bytes given.
std::vector<host::ZipEntry> Entries(const std::string& description,
                                    const std::function<Bytes(size_t line)>& wav, bool deflate) {
  std::vector<host::ZipEntry> entries{{"voz.json", Text(description), deflate}};
  for (size_t line = 0; line < host::kVoiceLines.size(); ++line) {
    entries.push_back({std::string(host::kVoiceLines[line].id) + ".wav", wav(line), deflate});
  }
  return entries;
}

Bytes Wav(size_t line) { return host::WavBytes(SmallPack("es", 8000, 4).clips[line]); }

void Put32(Bytes& bytes, size_t at, uint32_t value) {
  for (int n = 0; n < 4; ++n) bytes[at + n] = static_cast<uint8_t>(value >> (8 * n));
}

struct Seed {
  std::string name;
  Bytes bytes;
  bool whole;
};

std::vector<Seed> Seeds() {
  std::vector<Seed> seeds;
  const Bytes stored = host::ZipBytes(Entries(Description("es"), Wav, false));
  seeds.push_back({"whole-stored", stored, true});
  seeds.push_back({"whole-deflated", host::VoicePackBytes(SmallPack("ca", 8000, 4)), true});
  seeds.push_back({"whole-48k", host::VoicePackBytes(SmallPack("en", 48000, 1)), true});
  seeds.push_back({"whole-eu", host::ZipBytes(Entries(Description("eu"), Wav, false)), true});
  {
    auto entries = Entries(Description("gl"), Wav, false);
    entries.insert(entries.begin(), {"carpeta/", {}, false});
    seeds.push_back({"whole-folder-entry", host::ZipBytes(entries), true});
  }
  {
    Bytes commented = stored;
    const std::string comment = "a comment";
    commented[commented.size() - 2] = static_cast<uint8_t>(comment.size());
    commented.insert(commented.end(), comment.begin(), comment.end());
    seeds.push_back({"whole-comment", commented, true});
  }
  {
    // A WAV with a chunk of odd length before its format.
    Bytes wav = Wav(0);
    const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    wav.insert(wav.begin() + 12, list.begin(), list.end());
    Put32(wav, 4, static_cast<uint32_t>(wav.size() - 8));
    seeds.push_back({"whole-odd-chunk",
                     host::ZipBytes(Entries(
                         Description("es"), [&](size_t) { return wav; }, false)),
                     true});
  }

  // Broken archives.
  seeds.push_back({"cut-short", Bytes(stored.begin(), stored.begin() + 300), false});
  seeds.push_back({"cut-end", Bytes(stored.begin(), stored.end() - 5), false});
  seeds.push_back({"empty-archive", host::ZipBytes({}), false});
  {
    Bytes damaged = stored;
    damaged[40] ^= 0xFF;  // inside voz.json: its checksum no longer matches
    seeds.push_back({"damaged", damaged, false});
  }
  {
    auto entries = Entries(Description("es"), Wav, false);
    entries.push_back(entries[1]);
    seeds.push_back({"twice", host::ZipBytes(entries), false});
  }
  // Broken descriptions.
  const auto with_description = [&](const std::string& name, const std::string& text) {
    seeds.push_back({name, host::ZipBytes(Entries(text, Wav, false)), false});
  };
  with_description("not-json", "{\"formato\":");
  with_description("no-format", R"({"version":1,"lengua":"es","clips":{}})");
  with_description("version-2", R"({"formato":"cuerpo-voz","version":2,"lengua":"es"})");
  with_description("klingon", Description("tlh"));
  with_description("unknown-line", Description("es", R"(,"hola":"hola.wav")"));
  with_description("path-name", R"({"formato":"cuerpo-voz","version":1,"lengua":"es",)"
                                R"("clips":{"falta":"../falta.wav"}})");
  with_description("nested", std::string(200, '[') + std::string(200, ']'));
  // Broken clips.
  const auto with_wav = [&](const std::string& name, const std::function<Bytes(size_t)>& wav) {
    seeds.push_back({name, host::ZipBytes(Entries(Description("es"), wav, false)), false});
  };
  with_wav("wav-cut", [](size_t line) {
    Bytes wav = Wav(line);
    wav.resize(30);
    return wav;
  });
  with_wav("wav-stereo", [](size_t line) {
    Bytes wav = Wav(line);
    wav[22] = 2;
    return wav;
  });
  with_wav("wav-slow", [](size_t line) {
    Bytes wav = Wav(line);
    Put32(wav, 24, 4000);
    return wav;
  });
  with_wav("wav-no-data", [](size_t line) {
    Bytes wav = Wav(line);
    wav.resize(36);
    Put32(wav, 4, 28);
    return wav;
  });
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: cuerpo_voice_pack_seeds FOLDER\n", stderr);
    return 2;
  }
  int wrong = 0;
  for (const Seed& seed : Seeds()) {
    const host::VoicePackRead read = host::ReadVoicePack(seed.bytes);
    if (read.pack.has_value() != seed.whole) {
      std::fprintf(stderr, "seed %s: %s\n", seed.name.c_str(),
                   seed.whole ? ("refused: " + read.refusal).c_str() : "taken as a pack");
      ++wrong;
      continue;
    }
    std::ofstream out(std::string(argv[1]) + "/" + seed.name + ".zip", std::ios::binary);
    out.write(reinterpret_cast<const char*>(seed.bytes.data()),
              static_cast<std::streamsize>(seed.bytes.size()));
    if (!out) {
      std::fprintf(stderr, "seed %s: cannot be written\n", seed.name.c_str());
      ++wrong;
    }
  }
  return wrong == 0 ? 0 : 1;
}
