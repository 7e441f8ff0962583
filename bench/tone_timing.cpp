// Tones on the real SDL host with the host's trace on, for measuring how
// long a SpeakerOn takes to reach the sound (cuerpo_bench_trace tones).
// Every tone has a frequency of its own, so that each request pairs with
// the audio buffer that sounds it; the pauses between them vary, so that
// the requests fall at every point of the audio buffer's period.
//   CUERPO_TRACE=FILE cuerpo_bench_tones [TONES]
#include <cstdio>
#include <cstdlib>

#include "display/drawing.h"
#include "host/machine.h"
#include "host/sdl/sdl_machine.h"
#include "input/mouse.h"
#include "sound/clock_wait.h"

int main(int argc, char** argv) {
  const int tones = argc > 1 ? std::atoi(argv[1]) : 200;
  host::sdl::SdlMachine machine;
  host::SetMachine(&machine);
  if (MousePresent()) StartGraphics();  // as in the game; the sound needs no window
  // The game's first tone comes after its opening pictures, 6 seconds in;
  // a sound server may take a second or two to start asking for sound (a
  // null output of PulseAudio does), and that start is not what a tone
  // waits for in play.
  WaitHundredths(300);
  for (int i = 0; i < tones; ++i) {
    host::machine().SpeakerOn(static_cast<uint16_t>(200 + i));
    WaitHundredths(3);
    host::machine().SpeakerOff();
    WaitHundredths(static_cast<uint16_t>(1 + i % 3));
  }
  machine.RestoreTextMode();
  machine.EndProgram(0);
}
