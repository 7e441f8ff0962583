// A trace of what the host did and when, for measuring the game's answer
// latency, tone timing and start-up from outside: one line per input event
// taken from the window, presented frame, speaker change and picture looked
// up, each stamped with the steady clock (CLOCK_MONOTONIC on Linux, so that
// another process can set its own times beside them).
//
// Switched on by naming a file in the environment variable CUERPO_TRACE;
// off by default, and then every call site costs one test of a pointer.
//
// Lines: "<nanoseconds> <what> [fields]", for example
//   123456789 input button-down 1 60 270
//   123456900 picture muneco0.pcx
//   123457000 presenting
//   123459012 frame 7 screen
//   123460000 speaker 196
//   123463500 sounding 196
// Written by the game thread and the audio thread; each line is one stdio
// call, which the C library keeps whole.
#pragma once

#include <chrono>
#include <cstdio>
#include <string_view>

namespace host {

class EventTrace {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr const char* kVariable = "CUERPO_TRACE";

  EventTrace() = default;
  ~EventTrace() { Close(); }
  EventTrace(const EventTrace&) = delete;
  EventTrace& operator=(const EventTrace&) = delete;

  // Opens the file named by CUERPO_TRACE, when it names one. A file that
  // cannot be written is said on standard error and the trace stays off.
  void OpenFromEnvironment();
  bool Open(const char* path);
  void Close();
  bool On() const { return file_ != nullptr; }

  // One line: the time, then `what` (no line end in it).
  void Line(Clock::time_point at, std::string_view what);
  void Line(std::string_view what) { Line(Clock::now(), what); }

  static long long Nanoseconds(Clock::time_point at);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace host
