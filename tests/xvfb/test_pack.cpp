// Writes a voice pack for the window tests: each line's clip a steady tone
// of its own (500 Hz for the first line, 50 Hz more for each next one) at a
// quarter of full scale, so that a recording of the output shows when each
// clip sounds.
//   cuerpo_test_pack OUT.zip [MILLISECONDS]     1500 unless told
//   cuerpo_test_pack --read PACK.zip    prints each clip: "ID MS RMS PEAK",
//                                       or the pack's refusal (exit 1)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>

#include "host/common/voice_pack.h"

namespace {

int Read(const char* path) {
  const host::VoicePackRead read = host::ReadVoicePackFile(path);
  if (!read.pack) {
    std::printf("refused: %s\n", read.refusal.c_str());
    return 1;
  }
  for (size_t line = 0; line < read.pack->clips.size(); ++line) {
    const host::VoiceClip& clip = read.pack->clips[line];
    double sum = 0;
    int peak = 0;
    for (int16_t s : clip.samples) {
      sum += double(s) * s;
      peak = std::max(peak, std::abs(int{s}));
    }
    const double rms = std::sqrt(sum / double(clip.samples.size())) / 32768;
    std::printf("%s %zu %.3f %.3f\n", std::string(host::kVoiceLines[line].id).c_str(),
                clip.samples.size() * 1000 / size_t(clip.rate), rms, peak / 32768.0);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--read") return Read(argv[2]);
  if (argc < 2) {
    std::fputs("usage: cuerpo_test_pack OUT.zip [MILLISECONDS]\n", stderr);
    return 2;
  }
  const int ms = argc > 2 ? std::atoi(argv[2]) : 1500;
  constexpr int kRate = 24000;
  host::VoicePack pack;
  pack.language = "es";
  for (size_t line = 0; line < pack.clips.size(); ++line) {
    host::VoiceClip& clip = pack.clips[line];
    clip.rate = kRate;
    const double hz = 500.0 + 50.0 * static_cast<double>(line);
    for (int n = 0; n < kRate * ms / 1000; ++n) {
      clip.samples.push_back(
          static_cast<int16_t>(8192 * std::sin(2 * std::numbers::pi * hz * n / kRate)));
    }
  }
  const auto bytes = host::VoicePackBytes(pack);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return out ? 0 : 1;
}
