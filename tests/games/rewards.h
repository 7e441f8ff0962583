// What a child hears between two games: one of the five tunes, or silence.
#pragma once

#include <cstddef>

#include "host/script/script_machine.h"

struct RewardHeard {
  // 1..5 for a whole tune at its reward base length; 0 for notes that are
  // no tune; -1 when the speaker stayed silent.
  int tune;
  // From event `after` to event `before`, as the clock counts.
  int hundredths;
};

// The sound among the events strictly between `after` (the game's last
// event) and `before` (the next game's first).
RewardHeard RewardBetween(const host::ScriptMachine& m, size_t after, size_t before);

// Index of the event that ends the n-th note sounded after event `from`
// (the speaker going off, or the next note starting), or the end of the
// record.
size_t EndOfNote(const host::ScriptMachine& m, size_t from, int n);
