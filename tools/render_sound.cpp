// Renders the game's sounds to a WAV file, exactly as the speaker would play
// them: the melody runs on the script host's virtual clock, and its speaker
// changes drive the same synthesiser the SDL host uses, sample by sample.
//
//   cuerpo_render_sound tune1..tune5 | jingle | buzz  OUT.wav
//
// Tunes are played at the reward's base lengths (kRewardTunes in
// flow/reward.h). Useful for listening, and for checking pitch and length
// with sox.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "flow/reward.h"
#include "host/common/speaker_synth.h"
#include "host/script/script_machine.h"
#include "sound/jingles.h"

namespace {

constexpr int kSampleRate = 48000;

bool PlaySound(const std::string& name) {
  if (name == "jingle") {
    PlayRightJingle();
  } else if (name == "buzz") {
    PlayWrongBuzz();
  } else if (name.size() == 5 && name.starts_with("tune") && name[4] >= '1' && name[4] <= '5') {
    const RewardTune& tune = kRewardTunes[static_cast<size_t>(name[4] - '1')];
    tune.play(tune.base_length);
  } else {
    return false;
  }
  return true;
}

void PutLittleEndian(std::FILE* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), out);
}

bool WriteWav(const char* path, const std::vector<float>& samples) {
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return false;
  const auto data_bytes = static_cast<uint32_t>(samples.size() * 2);
  std::fputs("RIFF", out);
  PutLittleEndian(out, 36 + data_bytes, 4);
  std::fputs("WAVEfmt ", out);
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // PCM
  PutLittleEndian(out, 1, 2);  // mono
  PutLittleEndian(out, kSampleRate, 4);
  PutLittleEndian(out, kSampleRate * 2, 4);
  PutLittleEndian(out, 2, 2);
  PutLittleEndian(out, 16, 2);
  std::fputs("data", out);
  PutLittleEndian(out, data_bytes, 4);
  for (float s : samples) {
    const long v = std::lround(std::max(-1.0f, std::min(1.0f, s)) * 32767.0f);
    PutLittleEndian(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFF, 2);
  }
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s tune1..tune5|jingle|buzz OUT.wav\n", argv[0]);
    return 2;
  }
  host::ScriptMachine::Options options;
  options.tick_us = 100;  // a fine clock: lengths exact to a tenth of a hundredth
  host::ScriptMachine machine(options);
  host::SetMachine(&machine);
  if (!PlaySound(argv[1])) {
    std::fprintf(stderr, "unknown sound: %s\n", argv[1]);
    return 2;
  }
  host::SetMachine(nullptr);

  // Replay the speaker changes through the synthesiser at their sample.
  host::SpeakerSynth synth(kSampleRate);
  std::vector<float> samples;
  auto render_until = [&](int64_t time_us) {
    const auto until = static_cast<size_t>(time_us * kSampleRate / 1000000);
    if (until > samples.size()) {
      const size_t start = samples.size();
      samples.resize(until);
      synth.Render(samples.data() + start, until - start);
    }
  };
  for (const auto& [time_us, hz] : machine.SpeakerChanges()) {
    render_until(time_us);
    if (hz == 0) {
      synth.Silence();
    } else {
      synth.SetTone(static_cast<uint16_t>(hz));
    }
  }
  render_until(machine.Now() + 20000);  // let the last ramp and filters settle
  if (!WriteWav(argv[2], samples)) {
    std::perror(argv[2]);
    return 1;
  }
  std::printf("%s: %.2f s, %zu samples at %d Hz\n", argv[1], machine.Now() / 1e6, samples.size(),
              kSampleRate);
  return 0;
}
