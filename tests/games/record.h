// Reading the script host's record the way a test wants to talk about it:
// what was shown and heard, in order, as short lines of text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/script/script_machine.h"

using Event = host::ScriptMachine::Event;
using EventKind = Event::Kind;

inline constexpr int64_t kMs = 1000;
inline constexpr int64_t kSecond = 1000 * kMs;

// A stretch of virtual time as the game's clock counts it, in hundredths.
// With one clock read per millisecond, WaitHundredths(n) lasts from 8 ms
// short of n hundredths (when it starts just after the clock stepped) to
// 1 ms over; this rounding gives back exactly n for all of them, and n - 1
// or n + 1 for a wait one hundredth shorter or longer.
int ClockHundredths(int64_t us);

// One state of the speaker: on at hz, or off (hz 0), for `hundredths`
// until its next change (the last state in a range lasts until the event
// that ends the range, or until now).
struct Tone {
  int hz;
  int hundredths;
  int64_t length_us;
};

// The speaker's states from the changes among events [from, to).
std::vector<Tone> TonesBetween(const host::ScriptMachine& m, size_t from, size_t to);

// Only the sounding states of TonesBetween, in order.
std::vector<Tone> NotesBetween(const host::ScriptMachine& m, size_t from, size_t to);

enum class Waits { kHidden, kShown };

// Events [from, to) as lines:
//   "sinbrade.pcx 0,0"                 a picture and the position asked for
//   "bar 137,360-250,475 9"            a filled bar and its colour
//   "line 358,80-342,68 8"             a line, its ends and colour
//   "fill 338,80 10/8"                 a flood fill: seed, fill / border colour
//   "pointer shown", "pointer hidden", "x range 4..131", "text mode", "end 1"
//   "sound 100:10+80:10 196:7"         notes as Hz:hundredths; "+" joins notes
//                                      with no silence, a space joins notes
//                                      with the speaker off for an instant
//   "wait 200"                         (Waits::kShown) time passing with
//                                      nothing recorded, at least 5 ms
std::vector<std::string> Transcript(const host::ScriptMachine& m, size_t from, size_t to,
                                    Waits waits = Waits::kHidden);

bool IsPicture(const Event& e, std::string_view name);
bool IsPictureStartingWith(const Event& e, std::string_view prefix);

// Index of the first event in [from, to) that satisfies `is`, or `to`.
template <typename Is>
size_t FindEvent(const host::ScriptMachine& m, Is is, size_t from = 0, size_t to = SIZE_MAX) {
  const auto& events = m.Events();
  if (to > events.size()) to = events.size();
  for (size_t i = from; i < to; ++i) {
    if (is(events[i])) return i;
  }
  return to;
}

// Indices of every event in [from, to) that satisfies `is`.
template <typename Is>
std::vector<size_t> FindEvents(const host::ScriptMachine& m, Is is, size_t from = 0,
                               size_t to = SIZE_MAX) {
  std::vector<size_t> found;
  const auto& events = m.Events();
  if (to > events.size()) to = events.size();
  for (size_t i = from; i < to; ++i) {
    if (is(events[i])) found.push_back(i);
  }
  return found;
}

// Indices of the pictures of this name.
std::vector<size_t> PictureIndices(const host::ScriptMachine& m, std::string_view name,
                                   size_t from = 0, size_t to = SIZE_MAX);

// Names of the pictures shown among events [from, to), in order.
std::vector<std::string> PictureNames(const host::ScriptMachine& m, size_t from = 0,
                                      size_t to = SIZE_MAX);
