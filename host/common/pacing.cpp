#include "host/common/pacing.h"

#include <algorithm>

namespace host {

bool Pacing::EventsDue(Time now, bool display_watched) {
  if (!events_due_ && display_watched && now - last_events_ < kLongestPollRest &&
      now >= input_until_) {
    return false;
  }
  events_due_ = false;
  last_events_ = now;
  return true;
}

Pacing::Time Pacing::ClockRest(Time now) {
  Happened();  // a clock read breaks a run of polls
  // The last read returned a new reading: count its repeats from here.
  if (shown_until_ != counted_for_) {
    counted_for_ = shown_until_;
    repeats_ = 0;
  }
  // The reading has changed since: the game gets the new one at once.
  if (now >= shown_until_) return now;
  if (++repeats_ <= kRepeatsAtOnce) return now;
  return shown_until_ + kPastChange;
}

Pacing::Time Pacing::PollRest(Time now) {
  shown_until_ = {};  // the next read of the clock is the first of a run
  if (now < input_until_) return now + kRestAfterInput;
  const Time until = now + poll_rest_;
  poll_rest_ = std::min(poll_rest_ * 2, kLongestPollRest);
  return until;
}

bool Pacing::MouseReadMayRest(const PointerReading& driver) const {
  return driver == shown_mouse_ && !told_news_;
}

void Pacing::MouseTold(const PointerReading& told) {
  told_news_ = !(told == shown_mouse_);
  shown_mouse_ = told;
}

bool Pacing::KeyWaitingMayRest(bool waiting) const {
  const bool news = waiting && key_waiting_told_ < kKeyWaitingToldAtOnce;
  return !news && !told_news_;
}

void Pacing::KeyWaitingTold(bool waiting) {
  key_waiting_told_ = waiting ? key_waiting_told_ + 1 : 0;
  told_news_ = waiting && key_waiting_told_ <= kKeyWaitingToldAtOnce;
}

}  // namespace host
