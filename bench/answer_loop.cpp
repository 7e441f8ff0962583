// The answer path of the missing-part game on the real SDL host, over and
// over, for measuring answer latency from outside (scripts/bench.sh drives
// it with xdotool and reads the host's trace).
//
// Each turn is the game's own: the turn's picture, the palette, the frame,
// the pointer shown, and PollInput / IsClick / BandAt / WaitButtonRelease /
// ReadChoiceKey as the game calls them. A right answer shows what the game
// shows first ("muneco0.pcx", the palette, the frame, "bien.pcx") and plays
// the right jingle, only with a base length of 1 hundredth instead of 7 and
// without the 5-second pause, so that hundreds of answers fit in a minute.
//
// Prints "ready DIGIT ROW" when a turn is on screen and waiting (the
// answer's digit key and the middle row of its band), "wrong" for a wrong
// answer. Ends after `turns` right answers. Options after TURNS are the
// game's own (--pulsador=1 --ritmo=1: answered by the switch, scanning).
//   cuerpo_bench_answers TURNS [--NAME=VALUE]...
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "display/drawing.h"
#include "display/picture.h"
#include "display/video_mode.h"
#include "games/missing_part_game.h"
#include "host/common/settings.h"
#include "host/machine.h"
#include "host/sdl/sdl_machine.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "play/answer_input.h"
#include "play/palette.h"
#include "sound/clock_wait.h"
#include "sound/jingles.h"

namespace {

void ShowFound() {
  pictureResult = ShowPicture("muneco0.pcx", 0, 0);
  ShowPalette();
  DrawFrame();
  pictureResult = ShowPicture("bien.pcx", 145, 365);
  RightJingle(1);
}

// One turn until its right answer; false on Esc.
bool Turn(const MissingPartTurn& turn) {
  const PaletteBand& band = BandOf(turn.answer);
  pictureResult = ShowPicture(turn.picture, 0, 0);
  ShowPalette();
  DrawFrame();
  MouseShow();
  WaitHundredths(2);  // presented and settled before the driver answers
  std::printf("ready %c %d\n", band.digit, (band.top + band.bottom) / 2);
  std::fflush(stdout);
  while (true) {
    int16_t x, y;
    uint16_t buttons;
    PollInput(x, y, buttons);
    if (IsClick(buttons)) {
      WaitButtonRelease();
      if (BandAt(y) == turn.answer) {
        MouseHide();
        ShowFound();
        return true;
      }
      std::puts("wrong");
      std::fflush(stdout);
      continue;
    }
    const uint8_t choice = ReadChoiceKey();
    if (choice == kEscKey) return false;
    if (choice == static_cast<uint8_t>(band.digit)) {
      ShowFound();
      return true;
    }
    if (choice != kNoChoice) {
      std::puts("wrong");
      std::fflush(stdout);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int turns = argc > 1 ? std::atoi(argv[1]) : 400;
  host::SettingsRead read;
  bool help = false;
  if (argc > 1) host::ApplyOptions(std::span<const char* const>(argv + 1, argc - 1), read, help);
  for (const std::string& complaint : read.complaints) {
    std::fprintf(stderr, "cuerpo_bench_answers: %s\n", complaint.c_str());
  }
  host::sdl::SdlMachine machine(host::Language::kSpanish, read.settings);
  host::SetMachine(&machine);
  if (!MousePresent()) {
    std::fputs("cuerpo_bench_answers: no display with a pointer\n", stderr);
    machine.EndProgram(1);
  }
  StartGraphics();
  pictureResult = SelectDisplayType(kDisplayTypeVga16);
  pictureResult = SetDisplayMode(1);
  MouseSetXRange(4, 131);
  MouseSetYRange(0, 479);
  for (int i = 0; i < turns; ++i) {
    if (!Turn(missingPartTurns[1 + i % kMissingPartTurns])) break;
  }
  std::puts("done");
  std::fflush(stdout);
  machine.RestoreTextMode();
  machine.EndProgram(0);
}
