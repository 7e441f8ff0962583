/*
 * Turns the text of a trace into lines in time order and pairs them into latencies and delays.
 * ReadTrace has to come first, because the pairing functions scan forward by index and take a
 * later line to be no earlier in time. The predicates at the top give the pairings one shared
 * meaning of a press, a screen frame and a lookup. Nothing is kept between calls.
 */
#include "bench/trace_pairs.h"

#include <algorithm>
#include <sstream>

namespace bench {

namespace {

bool IsPress(const TraceLine& line) {
  return line.what == "input" && !line.fields.empty() &&
         (line.fields[0] == "button-down" || line.fields[0] == "key-down" ||
          line.fields[0] == "finger-down");
}

bool IsScreenFrame(const TraceLine& line) {
  return line.what == "frame" && line.fields.size() >= 2 && line.fields[1] == "screen";
}

bool IsLookupOf(const TraceLine& line, std::string_view picture) {
  return line.what == "picture" && !line.fields.empty() && line.fields[0] == picture;
}

// A missing or unreadable frequency gives -1, which keeps it apart from 0, the speaker falling
// silent.
int Hz(const TraceLine& line) {
  if (line.fields.empty()) return -1;
  try {
    return std::stoi(line.fields[0]);
  } catch (...) {
    return -1;
  }
}

}  // namespace

std::vector<TraceLine> ReadTrace(std::istream& in) {
  std::vector<TraceLine> lines;
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream words(text);
    TraceLine line;
    if (!(words >> line.ns >> line.what)) continue;
    std::string field;
    while (words >> field) line.fields.push_back(field);
    lines.push_back(std::move(line));
  }
  // Two threads write the trace: a line may reach the file just after a
  // later one of the other thread.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const TraceLine& a, const TraceLine& b) { return a.ns < b.ns; });
  return lines;
}

std::vector<AnswerLatency> AnswerLatencies(const std::vector<TraceLine>& trace,
                                           std::string_view picture) {
  std::vector<AnswerLatency> result;
  const TraceLine* press = nullptr;  // the latest press not yet answered
  for (size_t i = 0; i < trace.size(); ++i) {
    const TraceLine& line = trace[i];
    if (IsPress(line)) {
      // A newer press replaces the older: presses at 100 and 250 before a lookup at 300 are
      // measured from 250.
      press = &line;
      continue;
    }
    if (!IsLookupOf(line, picture) || press == nullptr) continue;
    long long presenting = line.ns;
    for (size_t j = i + 1; j < trace.size(); ++j) {
      // The last "presenting" before the screen frame wins, so one that belongs to a frame without
      // the screen is overwritten. With none at all the lookup's time stays, and the drawing share
      // comes out as 0.
      if (trace[j].what == "presenting") presenting = trace[j].ns;
      if (!IsScreenFrame(trace[j])) continue;
      result.push_back(
          {press->ns, line.ns, presenting, trace[j].ns, press->fields[0] != "key-down"});
      break;
    }
    // Cleared even when no frame followed, so that one press never answers two lookups.
    press = nullptr;
  }
  return result;
}

std::vector<ToneDelay> ToneDelays(const std::vector<TraceLine>& trace) {
  std::vector<ToneDelay> result;
  for (size_t i = 0; i < trace.size(); ++i) {
    if (trace[i].what != "speaker") continue;
    const int hz = Hz(trace[i]);
    if (hz <= 0) continue;
    for (size_t j = i + 1; j < trace.size(); ++j) {
      if (trace[j].what == "speaker") break;  // overtaken before it sounded
      if (trace[j].what != "sounding") continue;
      if (Hz(trace[j]) == hz) result.push_back({hz, trace[i].ns, trace[j].ns});
      break;
    }
  }
  return result;
}

std::vector<FirstTone> FirstTones(const std::vector<TraceLine>& trace,
                                  const std::vector<long long>& onsets, double rest_seconds) {
  constexpr long long kSecond = 1000000000;
  std::vector<FirstTone> result;
  std::optional<long long> silent_since;
  const TraceLine* press = nullptr;
  for (const TraceLine& line : trace) {
    if (IsPress(line)) press = &line;
    if (line.what != "speaker") continue;
    const int hz = Hz(line);
    if (hz == 0) {
      // Repeated zeros keep the first time: silence at 1 s and again at 2 s, then a tone at 4 s,
      // is a rest of 3 s.
      if (!silent_since) silent_since = line.ns;
      continue;
    }
    const std::optional<long long> since = silent_since;
    // Any tone ends the silence, even one dropped below for too short a rest.
    silent_since.reset();
    if (!since) continue;
    const double rest = static_cast<double>(line.ns - *since) / kSecond;
    if (rest < rest_seconds) continue;
    FirstTone tone{line.ns, rest, "the game alone", std::nullopt};
    if (press != nullptr && line.ns - press->ns < kSecond) {
      tone.way = press->fields[0] == "key-down" ? "a key" : "a click";
    }
    result.push_back(tone);
  }
  // Each is heard at the first onset after it, unless the next first tone
  // was asked before that.
  for (size_t i = 0; i < result.size(); ++i) {
    const long long asked = result[i].asked_ns;
    const long long next = i + 1 < result.size() ? result[i + 1].asked_ns : asked + 2 * kSecond;
    // The binary search needs the onsets in ascending order; an onset at the very moment of asking
    // counts. For tones asked at 10 s and 11.5 s, an onset at 11.7 s belongs to the second only.
    const auto heard = std::lower_bound(onsets.begin(), onsets.end(), asked);
    if (heard != onsets.end() && *heard < std::min(next, asked + 2 * kSecond)) {
      result[i].heard_ns = *heard;
    }
  }
  return result;
}

std::optional<long long> FirstFrameOf(const std::vector<TraceLine>& trace,
                                      std::string_view picture) {
  for (size_t i = 0; i < trace.size(); ++i) {
    if (!IsLookupOf(trace[i], picture)) continue;
    for (size_t j = i + 1; j < trace.size(); ++j) {
      if (IsScreenFrame(trace[j])) return trace[j].ns;
    }
    // Later lookups need no search, since a frame after them would also follow this one.
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace bench
