/*
 * Turns the script host's event record into tones, lines of text and picture lists that tests can
 * compare. Speaker changes are measured against the next change in the whole record, and lengths
 * are then rounded to the game's hundredths. Transcript walks a range once, folding notes into
 * "sound" lines and handing other events to Describe. Nothing here changes the machine or keeps
 * state between calls, so results depend on the record and, for a state still open at its end, on
 * the machine's current time.
 */
#include "record.h"

#include <algorithm>

namespace {

using DrawKind = host::DrawRecord::Kind;

// Shorter than any wait the game makes, longer than the polls and clock
// reads between two things it does at once.
constexpr int64_t kShortestWait = 5 * kMs;

bool IsSpeaker(const Event& e) {
  return e.kind == EventKind::kSpeakerOn || e.kind == EventKind::kSpeakerOff;
}

// Time of the speaker change after event i, or now when there is none.
int64_t NextSpeakerChange(const host::ScriptMachine& m, size_t i) {
  const auto& events = m.Events();
  for (size_t j = i + 1; j < events.size(); ++j) {
    if (IsSpeaker(events[j])) return events[j].time_us;
  }
  return m.Now();
}

std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

std::string Describe(const Event& e) {
  switch (e.kind) {
    case EventKind::kDraw:
      switch (e.draw.kind) {
        case DrawKind::kPicture:
          return e.draw.name + " " + Point(e.draw.x1, e.draw.y1);
        case DrawKind::kBar:
          return "bar " + Point(e.draw.x1, e.draw.y1) + "-" + Point(e.draw.x2, e.draw.y2) + " " +
                 std::to_string(e.draw.colour);
        case DrawKind::kLine:
          return "line " + Point(e.draw.x1, e.draw.y1) + "-" + Point(e.draw.x2, e.draw.y2) + " " +
                 std::to_string(e.draw.colour);
        case DrawKind::kFloodFill:
          return "fill " + Point(e.draw.x1, e.draw.y1) + " " + std::to_string(e.draw.colour) + "/" +
                 std::to_string(e.draw.border);
        case DrawKind::kStartGraphics:
          return "graphics";
      }
      break;
    case EventKind::kMouseReset:
      return "mouse reset";
    case EventKind::kMouseShow:
      return "pointer shown";
    case EventKind::kMouseHide:
      return "pointer hidden";
    case EventKind::kSetXRange:
      return "x range " + std::to_string(e.value) + ".." + std::to_string(e.value2);
    case EventKind::kSetYRange:
      return "y range " + std::to_string(e.value) + ".." + std::to_string(e.value2);
    case EventKind::kTextMode:
      return "text mode";
    case EventKind::kEnd:
      return "end " + std::to_string(e.value);
    case EventKind::kScanLight:
      // Value 0 means no band is lit. With an empty name the line still ends in a space, as in
      // "light 3 ".
      return e.value == 0 ? "light out" : "light " + std::to_string(e.value) + " " + e.draw.name;
    case EventKind::kSpeakerOn:
    case EventKind::kSpeakerOff:
      break;
  }
  // Reached by speaker events, which Transcript handles before calling here, and by draw kinds
  // without a case above.
  return "?";
}

}  // namespace

// The division truncates, so 22000 to 31999 us all give 3, while 32000 gives 4.
int ClockHundredths(int64_t us) { return static_cast<int>((us + 8 * kMs) / (10 * kMs)); }

std::vector<Tone> TonesBetween(const host::ScriptMachine& m, size_t from, size_t to) {
  const auto& events = m.Events();
  to = std::min(to, events.size());
  std::vector<Tone> tones;
  for (size_t i = from; i < to; ++i) {
    if (!IsSpeaker(events[i])) continue;
    int64_t end = NextSpeakerChange(m, i);
    // The event at `to` cuts the last state short even when it is no speaker change. When the
    // range reaches the end of the record there is no such event, and the length runs to now.
    if (to < events.size()) end = std::min(end, events[to].time_us);
    const int hz = events[i].kind == EventKind::kSpeakerOn ? events[i].value : 0;
    const int64_t length = end - events[i].time_us;
    tones.push_back({hz, ClockHundredths(length), length});
  }
  return tones;
}

std::vector<Tone> NotesBetween(const host::ScriptMachine& m, size_t from, size_t to) {
  std::vector<Tone> notes;
  for (const Tone& t : TonesBetween(m, from, to)) {
    if (t.hz != 0) notes.push_back(t);
  }
  return notes;
}

std::vector<std::string> Transcript(const host::ScriptMachine& m, size_t from, size_t to,
                                    Waits waits) {
  const auto& events = m.Events();
  to = std::min(to, events.size());
  std::vector<std::string> lines;
  // The check keeps an empty range from indexing past the record. Starting at the first event's
  // own time means no wait line comes before it.
  int64_t quiet_since = from < to ? events[from].time_us : 0;
  auto note_gap = [&](int64_t at) {
    // A picture drawn while a note sounds comes earlier than quiet_since, which is already at the
    // note's end. The difference is then negative and no wait is written.
    if (waits == Waits::kShown && at - quiet_since >= kShortestWait) {
      lines.push_back("wait " + std::to_string(ClockHundredths(at - quiet_since)));
    }
  };
  size_t i = from;
  while (i < to) {
    const Event& e = events[i];
    // Skipped without moving quiet_since, so a wait spanning this event is still measured from the
    // last thing shown or heard.
    if (e.kind == EventKind::kSpeakerOff) {  // an off with no note before it in range
      ++i;
      continue;
    }
    note_gap(e.time_us);
    if (e.kind != EventKind::kSpeakerOn) {
      lines.push_back(Describe(e));
      quiet_since = e.time_us;
      ++i;
      continue;
    }
    // A run of notes: each on until the next change; an off that the next
    // on follows at once is the instant between two notes.
    std::string line = "sound";
    char joint = ' ';
    // With 100 Hz on at 0 ms, 80 Hz on at 100, off at 200, 196 Hz on at 201 and off at 271, the
    // line becomes "sound 100:10+80:10 196:7".
    while (i < to && events[i].kind == EventKind::kSpeakerOn) {
      // Not capped at `to`: a note begun inside the range is written at its full length.
      const int64_t end = NextSpeakerChange(m, i);
      line += joint + std::to_string(events[i].value) + ":" +
              std::to_string(ClockHundredths(end - events[i].time_us));
      quiet_since = end;
      ++i;
      if (i < to && events[i].kind == EventKind::kSpeakerOn) {
        joint = '+';
      } else if (i < to && events[i].kind == EventKind::kSpeakerOff && i + 1 < to &&
                 events[i + 1].kind == EventKind::kSpeakerOn &&
                 events[i + 1].time_us - events[i].time_us < kShortestWait) {
        joint = ' ';
        ++i;
      } else {
        if (i < to && events[i].kind == EventKind::kSpeakerOff) ++i;
        break;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

bool IsPicture(const Event& e, std::string_view name) {
  return e.kind == EventKind::kDraw && e.draw.kind == DrawKind::kPicture && e.draw.name == name;
}

bool IsPictureStartingWith(const Event& e, std::string_view prefix) {
  return e.kind == EventKind::kDraw && e.draw.kind == DrawKind::kPicture &&
         e.draw.name.starts_with(prefix);
}

std::vector<size_t> PictureIndices(const host::ScriptMachine& m, std::string_view name, size_t from,
                                   size_t to) {
  return FindEvents(
      m, [&](const Event& e) { return IsPicture(e, name); }, from, to);
}

std::vector<std::string> PictureNames(const host::ScriptMachine& m, size_t from, size_t to) {
  std::vector<std::string> names;
  // The empty prefix matches every picture name, so this selects all pictures and leaves out bars,
  // lines and fills.
  for (size_t i : FindEvents(
           m, [](const Event& e) { return IsPictureStartingWith(e, ""); }, from, to)) {
    names.push_back(m.Events()[i].draw.name);
  }
  return names;
}
