#include "flow/reward.h"

#include "play/random.h"
#include "sound/clock_wait.h"
#include "sound/sound_switch.h"
#include "sound/tunes.h"

void EndOfGameReward() {
  if (soundSwitch == -1) {
    WaitHundredths(400);
    return;
  }
  switch (Random(5) + 1) {
    case 1:
      Tune1(20);
      break;
    case 2:
      Tune2(20);
      break;
    case 3:
      Tune3(15);
      break;
    case 4:
      Tune4(15);
      break;
    default:
      Tune5(15);
      break;
  }
}
