// Trims a clip of the game's own voice to its speech and evens its
// loudness, by the rule the desktop recorder and the adult page follow
// (host/common/voice_take.h), so that the build's clips, the page's and the
// recorder's are cut alike:
//
//   cuerpo_shape_clip IN.wav OUT.wav    the shaped clip, 16-bit PCM mono
//   cuerpo_shape_clip --measure IN.wav  where the speech is, what the
//                                       margins keep, and how far sound
//                                       above -60 dB reaches beyond the
//                                       speech (within 300 ms), in ms
//
// IN.wav: 16-bit PCM, mono.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "host/common/voice_take.h"
#include "voice/clip_facts.h"

namespace {

std::optional<host::VoiceClip> Read(const char* path) {
  std::string why;
  const auto clip = voice::ReadWav(path, &why);
  if (!clip) {
    std::fprintf(stderr, "cuerpo_shape_clip: %s: %s\n", path, why.c_str());
    return std::nullopt;
  }
  host::VoiceClip take{clip->sample_rate, {}};
  // ReadWav gives the 16-bit samples over 32768: this gives them back.
  for (float s : clip->samples) take.samples.push_back(static_cast<int16_t>(s * 32768.0f));
  return take;
}

// How far, from the sample `edge` by `step` (-1 back, +1 on), the furthest
// 10 ms window above -60 dB lies within 300 ms, whatever lies between.
double SoundBeyondMs(const host::VoiceClip& take, size_t edge, int step) {
  const auto window = static_cast<long>(take.rate / 100);
  const auto size = static_cast<long>(take.samples.size());
  double furthest = 0;
  for (long n = 1; n <= 30; ++n) {
    const long from = step < 0 ? static_cast<long>(edge) - n * window
                               : static_cast<long>(edge) + (n - 1) * window;
    if (from < 0 || from + window > size) break;
    double sum = 0;
    for (long i = from; i < from + window; ++i) {
      sum += std::pow(take.samples[static_cast<size_t>(i)] / 32768.0, 2);
    }
    if (10 * std::log10(sum / static_cast<double>(window) + 1e-30) > -60) furthest = n * 10.0;
  }
  return furthest;
}

int Measure(const char* path) {
  const auto take = Read(path);
  if (!take) return 1;
  const auto span = host::SpeechSpan(take->samples, take->rate);
  if (!span) {
    std::fprintf(stderr, "cuerpo_shape_clip: %s: no speech\n", path);
    return 1;
  }
  const auto ms = [&](size_t samples) { return samples * 1000.0 / take->rate; };
  std::printf("seconds %.3f\nspeech_from_ms %.0f\nspeech_to_ms %.0f\n",
              ms(take->samples.size()) / 1000, ms(span->speech_from), ms(span->speech_to));
  std::printf("lead_kept_ms %.0f\ntail_kept_ms %.0f\n", ms(span->speech_from - span->kept_from),
              ms(span->kept_to - span->speech_to));
  std::printf("sound_before_ms %.0f\nsound_after_ms %.0f\n",
              SoundBeyondMs(*take, span->speech_from, -1),
              SoundBeyondMs(*take, span->speech_to, 1));
  return 0;
}

int Shape(const char* in, const char* out) {
  const auto take = Read(in);
  if (!take) return 1;
  const auto clip = host::ShapedTake(*take);
  if (!clip) {
    std::fprintf(stderr, "cuerpo_shape_clip: %s: no speech\n", in);
    return 1;
  }
  const std::vector<uint8_t> bytes = host::WavBytes(*clip);
  std::ofstream file(out, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) {
    std::fprintf(stderr, "cuerpo_shape_clip: %s: cannot be written\n", out);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--measure") return Measure(argv[2]);
  if (argc == 3 && argv[1][0] != '-') return Shape(argv[1], argv[2]);
  std::fprintf(stderr, "usage: cuerpo_shape_clip IN.wav OUT.wav | --measure IN.wav\n");
  return 2;
}
