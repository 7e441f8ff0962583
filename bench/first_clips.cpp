// Voice clips through the speaker's own libpulse stream, as a recorded
// pack's lines play: a first clip, then after each rest another (a steady
// 0.5 s tone at a quarter of full scale, at the pack's usual 24 kHz), with
// nothing before them. The trace (CUERPO_TRACE) holds an "asked" line as
// each is asked; scripts/bench.sh pairs them with the onsets heard in the
// server's null output.
//   CUERPO_TRACE=FILE cuerpo_bench_first_clips REST_SECONDS...
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include "host/common/event_trace.h"
#include "host/sdl/pulse_speaker.h"

namespace {

using std::chrono::duration;
using std::chrono::milliseconds;

constexpr int kRate = 24000;
constexpr milliseconds kClipLength{500};
constexpr milliseconds kSettle{1500};

std::shared_ptr<const host::VoiceClip> Clip() {
  auto clip = std::make_shared<host::VoiceClip>();
  clip->rate = kRate;
  for (int n = 0; n < kRate * kClipLength.count() / 1000; ++n) {
    clip->samples.push_back(
        static_cast<int16_t>(8192 * std::sin(2 * std::numbers::pi * 440 * n / kRate)));
  }
  return clip;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<double> rests;
  for (int i = 1; i < argc; ++i) rests.push_back(std::atof(argv[i]));
  if (rests.empty()) {
    std::fputs("usage: cuerpo_bench_first_clips REST_SECONDS...\n", stderr);
    return 2;
  }
  host::EventTrace trace;
  trace.OpenFromEnvironment();
  host::sdl::PulseSpeaker speaker;
  speaker.SetTrace(&trace);
  speaker.OpenOnce();
  std::this_thread::sleep_for(kSettle);
  if (speaker.Missing()) {
    std::fputs("cuerpo_bench_first_clips: no pulse server answers\n", stderr);
    return 1;
  }
  const auto clip = Clip();
  rests.insert(rests.begin(), 0);
  for (double rest : rests) {
    std::this_thread::sleep_for(duration<double>(rest));
    trace.Line("asked");
    speaker.PlayClip("falta", clip);
    std::this_thread::sleep_for(kClipLength + milliseconds(100));
  }
  speaker.Close();
  speaker.SetTrace(nullptr);
  return 0;
}
