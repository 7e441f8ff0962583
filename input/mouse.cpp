/*
 * Forwards the mouse calls to the host machine and keeps no state here.
 */
#include "input/mouse.h"

#include "host/machine.h"

// The question is itself the reset, so asking again hides a shown pointer.
bool MousePresent() { return host::machine().MouseReset(); }

void MouseShow() { host::machine().MouseShow(); }

void MouseHide() { host::machine().MouseHide(); }

void MouseRead(int16_t& x, int16_t& y, uint16_t& buttons) {
  host::machine().MouseRead(x, y, buttons);
}

void MouseSetXRange(int16_t min, int16_t max) { host::machine().MouseSetXRange(min, max); }

void MouseSetYRange(int16_t min, int16_t max) { host::machine().MouseSetYRange(min, max); }
