// Prints a WAV clip's figures, one "name value" a line, for the voice
// generator's checks and for comparing tunings:
//
//   cuerpo_clip_facts CLIP.wav
#include <cstdio>
#include <string>

#include "voice/clip_facts.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cuerpo_clip_facts CLIP.wav\n");
    return 2;
  }
  std::string why;
  auto clip = voice::ReadWav(argv[1], &why);
  if (!clip) {
    std::fprintf(stderr, "%s: %s\n", argv[1], why.c_str());
    return 1;
  }
  voice::ClipFacts f = voice::MeasureClip(*clip);
  std::printf("sample_rate %d\n", clip->sample_rate);
  std::printf("seconds %.3f\nrms_db %.1f\npeak_db %.1f\nlead_ms %.0f\ntail_ms %.0f\n", f.seconds,
              f.rms_db, f.peak_db, f.lead_ms, f.tail_ms);
  std::printf("silent_lead_ms %.0f\nsilent_tail_ms %.0f\n", f.silent_lead_ms, f.silent_tail_ms);
  std::printf(
      "voiced_share %.2f\nmedian_hz %.0f\nlow_hz %.0f\nhigh_hz %.0f\nrange_semitones %.1f\n",
      f.voiced_share, f.median_hz, f.low_hz, f.high_hz, f.range_semitones);
  return 0;
}
