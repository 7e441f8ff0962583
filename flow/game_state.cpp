/*
 * Puts the game's globals back to their starting values; the screen itself is not switched to
 * text.
 */
#include "flow/game_state.h"

void ResetGameState() {
  videoMode = VideoMode::kText;
  selectedDisplayType = -1;
  pictureResult = 0;
  picturesNoticed.clear();
  drawingState = DrawingState();
  soundSwitch = 1;
  quitRequested = 0;
  PlacedParts = PlacedPartFlags();
  turnOrder = {};
  partWords = {};
  targetWords = {};
  arrowTips = {};
}
