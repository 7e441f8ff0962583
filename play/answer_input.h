// The primitives from which every answer loop is built: wait for a button or
// a key, tell a click from other buttons, wait for the release, read a
// choice key.
#pragma once

#include <cstdint>

// FlushKeys, then MouseRead over and over until a key is waiting or a
// button is down. Returns the last position and buttons read.
void PollInput(int16_t& x, int16_t& y, uint16_t& buttons);

// The left button alone. The right button, or both, is no click.
inline bool IsClick(uint16_t buttons) { return buttons == 1; }

// MouseRead over and over until no button is down.
void WaitButtonRelease();

// What ReadChoiceKey gives when there is no choice.
inline constexpr uint8_t kNoChoice = 0;

// When a key is waiting, reads one character: "m"/"M" negate the sound
// switch; "1".."6" and Esc are returned; anything else is no choice. Reads
// nothing when no key is waiting. The 0 of an extended key is no choice;
// its scan code is left for the next FlushKeys.
uint8_t ReadChoiceKey();

// The digit 1..6 of a choice key, or 0 when it is not a digit key.
inline int ChoiceDigit(uint8_t choice) { return choice >= '1' && choice <= '6' ? choice - '0' : 0; }
