#include "flow/program.h"

#include "display/drawing.h"
#include "display/picture.h"
#include "display/text_screen.h"
#include "display/video_mode.h"
#include "flow/game_state.h"
#include "flow/reward.h"
#include "games/build_doll_game.h"
#include "games/missing_part_game.h"
#include "games/point_to_part_game.h"
#include "host/colours.h"
#include "input/mouse.h"
#include "play/quit_request.h"
#include "play/random.h"
#include "sound/clock_wait.h"

namespace {

// Without a mouse the game cannot be played: say so on the text screen. The
// texts are code page 437 (0xA2 is "ó"); no line end follows either.
[[noreturn]] void ReportMissingMouse() {
  SetTextColor(kYellow);
  ClearTextScreen();
  SetCursor(2, 12);
  WriteText("Este programa necesita tener el rat\xA2n instalado para poder funcionar.");
  SetTextColor(kLightRed);
  SetCursor(25, 14);
  WriteText("COMPRUEBALO POR FAVOR.");
  WaitHundredths(100);
  SetTextColor(kLightGrey);
  EndProgram(1);
}

void ShowOpening() {
  // The pointer stays hidden: the driver's reset hid it.
  pictureResult = ShowPicture("muneco0.pcx", 0, 0);
  WaitHundredths(300);
  pictureResult = ShowPicture("muneco1.pcx", 0, 0);
  WaitHundredths(300);
}

}  // namespace

void RunProgram() {
  if (!MousePresent()) ReportMissingMouse();
  SeedRandomFromClock();
  // Tunes on (soundSwitch 1), no Esc, no part placed: what a fresh process
  // holds already, and what a run after another one must find.
  ResetGameState();

  StartGraphics();
  pictureResult = SelectDisplayType(kDisplayTypeVga16);
  pictureResult = SetDisplayMode(1);
  ShowOpening();
  // From here on the pointer can only point at the palette strip.
  MouseSetXRange(4, 131);
  MouseSetYRange(0, 479);

  RunMissingPartGame();
  if (!quitRequested) EndOfGameReward();

  quitRequested = 0;
  RunBuildDollGame();
  if (!quitRequested) EndOfGameReward();

  RunPointToPartGame();  // Esc in it ends the program with exit code 1
  EndOfGameReward();

  RestoreTextMode();
  EndProgram(0);
}
