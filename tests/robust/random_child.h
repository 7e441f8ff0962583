// A child who mashes: random keys (digits, "m", "M", Esc, extended keys,
// letters, any other byte, several at once), clicks on random rows with
// random buttons, buttons held down for a while, pointer moves. How fast it
// acts, how often it presses Esc and how much it holds are drawn once per
// child from its seed, so that a soak meets quick and slow children, ones
// who never leave a game and ones who leave at once.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "host/script/script_machine.h"

class RandomChild {
 public:
  explicit RandomChild(uint64_t seed);

  // For ScriptMachine::SetChild; asked at every poll.
  void operator()(host::ScriptMachine& m);

  // The child's temper, for messages.
  std::string Describe() const;

 private:
  void Act(host::ScriptMachine& m);
  void TypeSomething(host::ScriptMachine& m);
  uint16_t SomeButtons();
  int64_t Gap();

  std::mt19937_64 random_;
  int64_t mean_gap_us_;
  int esc_weight_;   // out of the key weights below
  int hold_weight_;  // out of the action weights below
  int64_t next_at_us_ = 0;
};
