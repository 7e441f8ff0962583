/*
 * Plays a randomly drawn tune, or just waits when soundSwitch is -1; other values count as on.
 */
#include "flow/reward.h"

#include "play/random.h"
#include "sound/clock_wait.h"
#include "sound/sound_switch.h"

void EndOfGameReward() {
  if (soundSwitch == -1) {
    WaitHundredths(400);
    return;
  }
  // Tune n = Random(5) + 1.
  const RewardTune& tune = kRewardTunes[static_cast<size_t>(Random(5))];
  tune.play(tune.base_length);
}
