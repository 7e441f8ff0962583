// Everything the game remembers during a run, and the one reset that puts it
// back as a fresh process finds it.
//
// The game is plain procedures over globals. Each global is declared by the
// layer that owns it, because a layer may only include the layers below it;
// this header includes every one of those declarations, so that whoever
// needs the whole state (the program's start-up, a test fixture) includes
// this one file and calls ResetGameState.
//
//   global               owner                            at start
//   videoMode            display/video_mode.h             VideoMode::kText
//   selectedDisplayType  display/video_mode.h             -1 (none selected)
//   pictureResult        display/picture.h                0
//   drawingState         display/drawing.h                point (0,0), colours white
//   soundSwitch          sound/sound_switch.h             1 (tunes on)
//   quitRequested        play/quit_request.h              0
//   PlacedParts          games/doll_strips.h              no part placed
//   turnOrder            games/missing_part_game.h        all 0 (shuffled by game 1)
//   partWords            games/point_to_part_game.h       empty (assigned by game 3)
//   targetWords          games/point_to_part_game.h       empty (assigned by game 3)
//   arrowTips            games/point_to_part_game.h       all (0,0) (assigned by game 3)
//
// Two more globals never change: the turn table missingPartTurns
// (games/missing_part_game.h) and the palette bands paletteBands
// (play/palette.h). The random generator's state is not reset here: the
// program seeds it from the clock, and tests that need a fixed order seed it
// with SeedRandom.
#pragma once

#include "display/drawing.h"
#include "display/picture.h"
#include "display/video_mode.h"
#include "games/doll_strips.h"
#include "games/missing_part_game.h"
#include "games/point_to_part_game.h"
#include "play/palette.h"
#include "play/quit_request.h"
#include "sound/sound_switch.h"

// Every global in the table above back to its value at start.
void ResetGameState();
