// How long a read of the clock, the pointer or the keyboard may rest when
// nothing happened, so that a waiting game costs next to no processor time
// while every wait still ends on the hundredth and every answer is taken at
// once. Input never waits for a rest: the rest is a wait on the display's
// connection, which ends as soon as the display sends something.
//
// - The clock: its reading changes only once a hundredth. A read that could
//   only show again what the reads before it showed rests until just after
//   the change, so the busy wait sees the new hundredth as it comes: one
//   wake-up a hundredth instead of one a millisecond. A wait must not rest
//   on its first read, though: that read is its start, and resting past the
//   change would make the whole wait a hundredth longer. A wait starts on the
//   reading the wait before it ended on (its first repeat), or after a wait
//   of 0 hundredths (which reads twice) on its third, so a new reading and
//   its first four repeats are answered at once.
// - The pointer and the keyboard: nothing changes there without input, so
//   the rest doubles while nothing happens, from 1 ms up to a cap, and starts
//   short again after anything happened (input, a presented frame, a read of
//   the clock).
//
// Plain C++ on time points, so that it can be tested without a display.
#pragma once

#include <chrono>

namespace host::sdl {

class RestPlan {
 public:
  using Clock = std::chrono::steady_clock;

  // How far past a change of the clock's reading a resting read wakes, so
  // that it surely sees the change.
  static constexpr Clock::duration kPastChange = std::chrono::microseconds(50);
  static constexpr Clock::duration kFirstPollRest = std::chrono::milliseconds(1);
  // The longest rest of a poll: what does not come through the display's
  // connection (sound devices coming and going, a signal taken by another
  // thread) is seen within this.
  static constexpr Clock::duration kLongestPollRest = std::chrono::milliseconds(16);
  // Reads of the same reading that are answered at once before they rest.
  static constexpr int kRepeatsAtOnce = 4;

  // Until when a read of the clock at `now` rests. `shown_until` is when the
  // reading last returned gives way to the next (a time point in the past
  // when the reading has changed since, or nothing was read yet).
  Clock::time_point ClockRead(Clock::time_point now, Clock::time_point shown_until);

  // Until when a poll of the pointer or the keyboard at `now` rests; each
  // poll in a row with nothing happening rests twice as long as the one
  // before, up to kLongestPollRest.
  Clock::time_point Poll(Clock::time_point now);

  // Input came, a frame was presented, or the game did something else than
  // polling: the next poll rests briefly again.
  void Happened() { poll_rest_ = kFirstPollRest; }

 private:
  Clock::duration poll_rest_ = kFirstPollRest;
  int repeats_ = 0;                // reads of the reading last returned, after the first
  Clock::time_point counted_for_;  // that reading's change
};

}  // namespace host::sdl
