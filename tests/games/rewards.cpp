/*
 * Measures what sounded between two events and finds where a given note ends, with both indices
 * taken from the whole log.
 */
#include "rewards.h"

#include "record.h"
#include "tune_sheet.h"

RewardHeard RewardBetween(const host::ScriptMachine& m, size_t after, size_t before) {
  const std::vector<Tone> notes = NotesBetween(m, after + 1, before);
  const int tune = notes.empty() ? -1 : TuneHeard(notes);
  const auto& events = m.Events();
  return {tune, ClockHundredths(events[before].time_us - events[after].time_us)};
}

size_t EndOfNote(const host::ScriptMachine& m, size_t from, int n) {
  const auto& events = m.Events();
  int notes = 0;
  for (size_t i = from + 1; i < events.size(); ++i) {
    if (events[i].kind == EventKind::kSpeakerOn) {
      // Tested before counting, so with n = 1 the second note's start ends the first.
      if (notes == n) return i;
      ++notes;
    } else if (events[i].kind == EventKind::kSpeakerOff && notes == n) {
      return i;
    }
  }
  return events.size();
}
