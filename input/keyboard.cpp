/*
 * Forwards the game's key reads to the current host machine.
 */
#include "input/keyboard.h"

#include "host/machine.h"
#include "sound/sound_switch.h"

bool KeyWaiting() { return host::machine().KeyWaiting(); }

uint8_t ReadKeyChar() { return host::machine().ReadKeyChar(); }

void FlushKeys() {
  while (KeyWaiting()) {
    const uint8_t c = ReadKeyChar();
    // Two such keys in one drain cancel out.
    if (IsSoundSwitchKey(c)) ToggleSoundSwitch();
  }
}
