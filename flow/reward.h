// The reward after a game that Esc did not end.
#pragma once

// A tune at random (base length 20 for tunes 1 and 2, 15 for 3 to 5), or a
// silent four seconds while the tunes are switched off.
void EndOfGameReward();
