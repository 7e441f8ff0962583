// Whether the end-of-game tunes are played: 1 on, -1 off. Every "m" or "M"
// read from the keyboard negates it; nothing else changes it after start.
#pragma once

#include <cstdint>

extern int16_t soundSwitch;

// The negation that every "m"/"M" read applies, in 16-bit arithmetic.
void ToggleSoundSwitch();

// True for the characters that toggle the switch ("m" 109, "M" 77).
inline bool IsSoundSwitchKey(uint8_t c) { return c == 'm' || c == 'M'; }
