// Writes a voice pack for the window tests: each line's clip a steady tone
// of its own (500 Hz for the first line, 50 Hz more for each next one) at a
// quarter of full scale, so that a recording of the output shows when each
// clip sounds.
//   cuerpo_test_pack OUT.zip [MILLISECONDS]     1500 unless told
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>

#include "host/common/voice_pack.h"

int main(int argc, char** argv) {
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
