/*
 * Holds the tune switch, on at start and flipped by negation.
 */
#include "sound/sound_switch.h"

int16_t soundSwitch = 1;

void ToggleSoundSwitch() { soundSwitch = static_cast<int16_t>(soundSwitch * -1); }
