// How a host paces the game's polling and busy waits: when a read of the
// clock, the pointer or the keyboard takes the window's events, and how long
// it may rest when nothing happened, so that a waiting game costs next to no
// processor time while every wait still ends on the hundredth and every
// answer is taken at once. Input never waits for a rest: the host rests on
// the display's connection, which wakes it as soon as the display sends
// something.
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
//   the clock). A read that tells the game something new does not rest, nor
//   does the read after it: the game acts on what it was told.
// - Shortly after input, events are taken at every read and polls rest only
//   briefly: typed text may follow a key through an input method's own
//   connection, not the display's.
//
// Plain C++ on time points, so that every host can use it and tests can
// check it without a display.
#pragma once

#include <chrono>
#include <cstdint>

namespace host {

// What a read of the mouse driver says: its position and buttons.
struct PointerReading {
  int16_t x = -1, y = -1;
  uint16_t buttons = 0;
  bool operator==(const PointerReading&) const = default;
};

class Pacing {
 public:
  using Clock = std::chrono::steady_clock;
  using Time = Clock::time_point;

  // How far past a change of the clock's reading a resting read wakes, so
  // that it surely sees the change.
  static constexpr Clock::duration kPastChange = std::chrono::microseconds(50);
  static constexpr Clock::duration kFirstPollRest = std::chrono::milliseconds(1);
  // The longest rest of a poll: what does not come through the display's
  // connection (sound devices coming and going, a signal taken by another
  // thread) is seen within this. Events are taken at least this often.
  static constexpr Clock::duration kLongestPollRest = std::chrono::milliseconds(16);
  // Reads of the same reading that are answered at once before they rest.
  static constexpr int kRepeatsAtOnce = 4;
  // After input, events are taken at every read and polls rest this long.
  static constexpr Clock::duration kAfterInput = std::chrono::milliseconds(20);
  static constexpr Clock::duration kRestAfterInput = std::chrono::milliseconds(1);
  // The game asks twice whether a key is waiting before it reads it (its
  // poll, then its choice key); asked more often about a key it leaves
  // waiting, the read rests.
  static constexpr int kKeyWaitingToldAtOnce = 3;

  // Whether a read at `now` takes the window's pending events; when it
  // does, this counts as the taking. `display_watched` is false when the
  // display's connection cannot be watched: then every read takes them.
  bool EventsDue(Time now, bool display_watched);
  // The host talked to the display (presented, moved the pointer, handled
  // events): the window system's library may have read events off the
  // connection into its own queue, so the next read takes them.
  void DisplayTalked() { events_due_ = true; }
  // An input event came at `now`.
  void InputCame(Time now) { input_until_ = now + kAfterInput; }
  // Input came, a frame was presented, or the game did something else than
  // polling: the next poll rests briefly again.
  void Happened() { poll_rest_ = kFirstPollRest; }

  // Until when a read of the clock at `now` with nothing new to answer
  // rests (`now` itself: not at all).
  Time ClockRest(Time now);
  // The reading a read of the clock returned gives way to the next at
  // `next_change`.
  void ClockShown(Time next_change) { shown_until_ = next_change; }

  // Until when a poll of the pointer or the keyboard at `now` with nothing
  // new to answer rests; each poll in a row rests twice as long as the one
  // before, up to kLongestPollRest.
  Time PollRest(Time now);

  // Whether a read of the mouse driver, which now holds `driver`, may rest.
  bool MouseReadMayRest(const PointerReading& driver) const;
  void MouseTold(const PointerReading& told);
  // Whether a "key waiting?" question may rest when the answer is `waiting`.
  bool KeyWaitingMayRest(bool waiting) const;
  void KeyWaitingTold(bool waiting);
  void KeyRead() { key_waiting_told_ = 0; }

 private:
  bool events_due_ = true;
  Time last_events_;
  Time input_until_;
  Clock::duration poll_rest_ = kFirstPollRest;
  Time shown_until_;  // when the clock's reading last returned changes
  int repeats_ = 0;   // reads of that reading, after the first
  Time counted_for_;  // the change those repeats were counted for
  PointerReading shown_mouse_;
  int key_waiting_told_ = 0;  // "yes" answers since the last key read
  bool told_news_ = false;    // the last poll told the game something new
};

}  // namespace host
