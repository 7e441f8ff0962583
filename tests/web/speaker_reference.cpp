// speaker_reference CHANGES OUT.f32 SECONDS: the desktop synthesiser's sound
// for a list of speaker changes ("milliseconds hz" per line, game time),
// rendered at 48000 Hz from the first change on, as raw 32-bit floats. The
// browser tests compare the page's WebAudio speaker with it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "host/common/speaker_synth.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: speaker_reference CHANGES OUT.f32 SECONDS\n", stderr);
    return 2;
  }
  constexpr int kRate = 48000;
  std::ifstream in(argv[1]);
  struct Change {
    double ms;
    int hz;
  };
  std::vector<Change> changes;
  for (Change c; in >> c.ms >> c.hz;) changes.push_back(c);
  if (changes.empty()) return 1;
  const auto frames = static_cast<size_t>(std::atof(argv[3]) * kRate);
  std::vector<float> out(frames, 0.0f);
  host::SpeakerSynth synth(kRate);
  size_t done = 0;
  for (size_t i = 0; i <= changes.size() && done < frames; ++i) {
    // Render up to the sample of the next change, then apply it.
    size_t until = frames;
    if (i < changes.size()) {
      until = std::min(frames, static_cast<size_t>((changes[i].ms - changes[0].ms) * kRate / 1000));
    }
    if (until > done) {
      synth.Render(out.data() + done, until - done);
      done = until;
    }
    if (i < changes.size()) synth.SetTone(static_cast<uint16_t>(changes[i].hz));
  }
  std::ofstream file(argv[2], std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size() * 4));
  return file ? 0 : 1;
}
