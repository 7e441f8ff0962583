// The reward after a game that Esc did not end.
#pragma once

#include <array>
#include <cstdint>

#include "sound/tunes.h"

// A tune the reward may play, and the base length it plays it with.
struct RewardTune {
  void (*play)(uint16_t t);
  uint16_t base_length;
};

// Tunes 1 to 5 in order: base length 20 for the first two, 15 for the rest.
inline constexpr std::array<RewardTune, 5> kRewardTunes = {{
    {Tune1, 20},
    {Tune2, 20},
    {Tune3, 15},
    {Tune4, 15},
    {Tune5, 15},
}};

// While the tunes are on, one of kRewardTunes drawn at random, each as
// likely; while they are off, a silent four seconds.
void EndOfGameReward();
