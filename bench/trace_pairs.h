// Reading the host's trace (CUERPO_TRACE) and pairing its lines into the
// benchmark's figures: input to the frame that answers it, a speaker change
// to the audio buffer that sounds it, exec to the first picture on screen.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct TraceLine {
  long long ns = 0;
  std::string what;                 // "input", "frame", "speaker", ...
  std::vector<std::string> fields;  // the words after it
};

// In the order of their times; lines that do not start with a time are
// skipped.
std::vector<TraceLine> ReadTrace(std::istream& in);

struct AnswerLatency {
  long long input_ns;       // the button or key going down
  long long lookup_ns;      // the answer's first picture looked up
  long long presenting_ns;  // the host began presenting that frame
  long long frame_ns;       // the first frame presented with the answer's picture
  bool by_click;
};

// For every lookup of `picture` (the answer's first picture) that follows
// an answer: the last button press or key press since the lookup before,
// and the first frame after it that carries a changed screen. Lookups with
// no such press (the opening pictures) are left out.
std::vector<AnswerLatency> AnswerLatencies(const std::vector<TraceLine>& trace,
                                           std::string_view picture);

struct ToneDelay {
  int hz;
  long long asked_ns;     // SpeakerOn
  long long sounding_ns;  // the audio callback that first sounded it returned
};

// Every "speaker F" (F not 0) with the next "sounding" line, when that
// sounds F. A request overtaken by another before the audio thread took it
// sounds something else and is left out, and so is one that changed
// nothing (F was sounding already).
std::vector<ToneDelay> ToneDelays(const std::vector<TraceLine>& trace);

struct FirstTone {
  long long asked_ns;   // "speaker F" after a silence
  double rest_seconds;  // since the speaker last went silent
  // What asked for it: "a key", "a click" (a press within a second before
  // it), or "the game alone".
  std::string way;
  std::optional<long long> heard_ns;  // the first onset heard after it, if any
};

// Every tone that follows at least `rest_seconds` of silence ("speaker 0"
// before it, nothing between), with the first of `onsets` (times at which
// a sound was heard beginning, in order) within two seconds after it and
// before the next such tone. The first tone of a trace has no rest before
// it and is left out.
std::vector<FirstTone> FirstTones(const std::vector<TraceLine>& trace,
                                  const std::vector<long long>& onsets, double rest_seconds);

// The first frame with a changed screen after the first lookup of
// `picture`; none when there is no such frame.
std::optional<long long> FirstFrameOf(const std::vector<TraceLine>& trace,
                                      std::string_view picture);

}  // namespace bench
