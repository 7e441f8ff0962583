/*
 * Waits by polling mouse and keyboard; PollInput leaves the key that ended it unread, for
 * ReadChoiceKey to take.
 */
#include "play/answer_input.h"

#include "input/keyboard.h"
#include "input/mouse.h"
#include "sound/sound_switch.h"

void PollInput(int16_t& x, int16_t& y, uint16_t& buttons) {
  FlushKeys();
  do {
    MouseRead(x, y, buttons);
  } while (!KeyWaiting() && buttons == 0);
}

void WaitButtonRelease() {
  int16_t x, y;
  uint16_t buttons;
  do {
    MouseRead(x, y, buttons);
  } while (buttons != 0);
}

uint8_t ReadChoiceKey() {
  // After a click no key may be waiting, and ReadKeyChar would wait for one.
  if (!KeyWaiting()) return kNoChoice;
  const uint8_t c = ReadKeyChar();
  if (IsSoundSwitchKey(c)) ToggleSoundSwitch();
  if ((c >= '1' && c <= '6') || c == kEscKey) return c;
  return kNoChoice;
}
