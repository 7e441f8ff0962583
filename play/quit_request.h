// Raised by Esc in the first two games; the program flow clears it at start
// and before the second game, and skips a game's reward when it is set.
#pragma once

#include <cstdint>

extern uint8_t quitRequested;
