// Tones after rests through the speaker's own libpulse stream, asked with
// nothing before them, as the game asks one on its own: a first tone, then
// after each rest another, each lasting 0.3 s. With --awake the stream never
// rests: it plays silence between the tones, the sound server's own floor.
// The trace (CUERPO_TRACE) holds the "speaker HZ" lines as the game's
// machine writes them; cuerpo_bench_trace first-tones pairs them with the
// onsets heard in the server's null output.
//   CUERPO_TRACE=FILE cuerpo_bench_first_tones [--awake] REST_SECONDS...
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "host/common/event_trace.h"
#include "host/common/trace_lines.h"
#include "host/sdl/pulse_speaker.h"

namespace {

using std::chrono::duration;
using std::chrono::milliseconds;

constexpr uint16_t kHz = 440;
constexpr milliseconds kToneLength{300};
// Time for the stream to be made before the first tone.
constexpr milliseconds kSettle{1500};

void Tone(host::sdl::PulseSpeaker& speaker, host::EventTrace& trace) {
  trace.Line(host::SpeakerTraceLine(kHz));
  speaker.Sound(kHz);
  std::this_thread::sleep_for(kToneLength);
  trace.Line(host::SpeakerTraceLine(0));
  speaker.Sound(0);
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  const bool awake = argc > 1 && std::strcmp(argv[1], "--awake") == 0;
  if (awake) ++first;
  std::vector<double> rests;
  for (int i = first; i < argc; ++i) rests.push_back(std::atof(argv[i]));
  if (rests.empty()) {
    std::fputs("usage: cuerpo_bench_first_tones [--awake] REST_SECONDS...\n", stderr);
    return 2;
  }
  host::EventTrace trace;
  trace.OpenFromEnvironment();
  host::sdl::PulseSpeaker speaker(awake ? milliseconds(0) : host::sdl::PulseSpeaker::kRestAfter);
  speaker.SetTrace(&trace);
  speaker.OpenOnce();
  std::this_thread::sleep_for(kSettle);
  if (speaker.Missing()) {
    std::fputs("cuerpo_bench_first_tones: no pulse server answers\n", stderr);
    return 1;
  }
  Tone(speaker, trace);
  for (double rest : rests) {
    std::this_thread::sleep_for(duration<double>(rest));
    Tone(speaker, trace);
  }
  speaker.Close();
  speaker.SetTrace(nullptr);
  return 0;
}
