#include "host/sdl/rest_plan.h"

#include <algorithm>

namespace host::sdl {

RestPlan::Clock::time_point RestPlan::ClockRead(Clock::time_point now,
                                                Clock::time_point shown_until) {
  Happened();  // a clock read breaks a run of polls
  // The last read returned a new reading: count its repeats from here.
  if (shown_until != counted_for_) {
    counted_for_ = shown_until;
    repeats_ = 0;
  }
  // The reading has changed since: the game gets the new one at once.
  if (now >= shown_until) return now;
  if (++repeats_ <= kRepeatsAtOnce) return now;
  return shown_until + kPastChange;
}

RestPlan::Clock::time_point RestPlan::Poll(Clock::time_point now) {
  Clock::time_point until = now + poll_rest_;
  poll_rest_ = std::min(poll_rest_ * 2, kLongestPollRest);
  return until;
}

}  // namespace host::sdl
