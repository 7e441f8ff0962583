// The keyboard reads the game uses, and the drain at the top of every pass
// of every answer loop.
#pragma once

#include <cstdint>

inline constexpr uint8_t kEscKey = 27;

// True when a character can be read without waiting.
bool KeyWaiting();
// The next 8-bit character; an extended key gives 0, then its scan code.
uint8_t ReadKeyChar();

// Reads and drops every character already waiting; each "m" or "M" among
// them negates the sound switch. Never waits.
void FlushKeys();
