/*
 * Checks the trace that records what the host does and when, one line of text per event.
 * EventTrace puts a steady time in nanoseconds before each line, buffers it, and may be written to
 * from several threads at once; the file is complete once the trace is closed or destroyed, so the
 * tests read it back after that. The TraceLines tests cover the functions that build the words of
 * a line. Those words are an interface to the program that reads the trace, so a changed space or
 * digit counts as a break.
 */
#include "host/common/event_trace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/common/trace_lines.h"

namespace host {
namespace {

using Clock = EventTrace::Clock;

// The process id keeps test runs going on at the same time from writing to each other's files.
std::string TempPath(const char* name) {
  return ::testing::TempDir() + "/" + name + "_" + std::to_string(getpid());
}

// A file that cannot be opened gives an empty list, which then fails the caller's comparison or
// count.
std::vector<std::string> LinesOf(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(EventTrace, WritesEachLineWithItsSteadyTimeInNanoseconds) {
  const std::string path = TempPath("trace_lines");
  {
    EventTrace trace;
    ASSERT_TRUE(trace.Open(path.c_str()));
    EXPECT_TRUE(trace.On());
    // The time given is 1234567 us, written as 1234567000 ns.
    trace.Line(Clock::time_point(std::chrono::microseconds(1234567)), "frame 1 screen");
    trace.Line(Clock::time_point(std::chrono::seconds(2)), "speaker 196");
  }  // closing writes out what is buffered
  EXPECT_EQ(LinesOf(path),
            (std::vector<std::string>{"1234567000 frame 1 screen", "2000000000 speaker 196"}));
  std::remove(path.c_str());
}

TEST(EventTrace, LinesFromTwoThreadsStayWhole) {
  // The game thread and the audio thread write at the same time.
  const std::string path = TempPath("trace_threads");
  constexpr int kEach = 2000;
  {
    EventTrace trace;
    ASSERT_TRUE(trace.Open(path.c_str()));
    // Holds trace by reference, and so does the copy the thread gets, so the thread must end
    // before trace goes out of scope.
    auto write = [&](const char* what) {
      for (int i = 0; i < kEach; ++i) trace.Line(what);
    };
    std::thread audio(write, "sounding 196");
    write("input key-down 52 0");
    // Needed before the block ends: destroying a thread that has not been joined ends the whole
    // program.
    audio.join();
  }
  int sounding = 0, keys = 0;
  for (const std::string& line : LinesOf(path)) {
    std::istringstream words(line);
    long long ns = 0;
    std::string rest;
    ASSERT_TRUE(words >> ns) << line;
    // Reading the number stops at the space after it, so rest begins with that space, as do the
    // strings it is compared with.
    std::getline(words, rest);
    if (rest == " sounding 196") {
      ++sounding;
    } else if (rest == " input key-down 52 0") {
      ++keys;
    } else {
      ADD_FAILURE() << "torn line: " << line;
    }
  }
  // The order in which the two threads' lines mix is left open; what counts is that none is lost
  // or torn.
  EXPECT_EQ(sounding, kEach);
  EXPECT_EQ(keys, kEach);
  std::remove(path.c_str());
}

TEST(EventTrace, IsOffWithoutTheVariableAndWithAFileThatCannotBeWritten) {
  // The variable may already be set in the shell that runs the tests.
  unsetenv(EventTrace::kVariable);
  EventTrace off;
  off.OpenFromEnvironment();
  EXPECT_FALSE(off.On());
  off.Line("frame 1 screen");  // harmless when off

  setenv(EventTrace::kVariable, "/nonexistent-folder/trace", 1);
  EventTrace unwritable;
  // A path that cannot be opened must leave the trace off rather than stop the game.
  unwritable.OpenFromEnvironment();
  EXPECT_FALSE(unwritable.On());

  const std::string path = TempPath("trace_env");
  setenv(EventTrace::kVariable, path.c_str(), 1);
  EventTrace on;
  on.OpenFromEnvironment();
  EXPECT_TRUE(on.On());
  on.Close();
  // The environment belongs to the whole process, so a later test would otherwise find tracing
  // switched on.
  unsetenv(EventTrace::kVariable);
  std::remove(path.c_str());
}

// Typed text is written as the hex of its UTF-8 bytes, so "a ñ" becomes 61 20 c3 b1 and no typed
// space or line end can break up the line. Finger positions have four decimals, and an empty
// phrase gives "say" with no space after it.
TEST(TraceLines, AreTheWordsTheBenchmarkReads) {
  struct Case {
    std::string line, expected;
  } cases[] = {
      {KeyTraceLine(true, 52, 4096, false), "input key-down 52 4096"},
      {KeyTraceLine(true, 27, 0, true), "input key-down 27 0 repeat"},
      {KeyTraceLine(false, 52, 0, false), "input key-up 52 0"},
      {TextTraceLine("a \xc3\xb1"), "input text 6120c3b1"},
      {MotionTraceLine(-3, 479), "input motion -3 479"},
      {ButtonTraceLine(true, 1, 60, 270), "input button-down 1 60 270"},
      {ButtonTraceLine(false, 3, 0, 0), "input button-up 3 0 0"},
      {FingerTraceLine(FingerChange::kDown, 0.5, 0.25), "input finger-down 0.5000 0.2500"},
      {FingerTraceLine(FingerChange::kUp, 1, 0), "input finger-up 1.0000 0.0000"},
      {FingerTraceLine(FingerChange::kMotion, 0.12345, 0.9), "input finger-motion 0.1235 0.9000"},
      {FrameTraceLine(7, FrameCause::kScreen), "frame 7 screen"},
      {FrameTraceLine(8, FrameCause::kRedraw), "frame 8 redraw"},
      {FrameTraceLine(9, FrameCause::kPointer), "frame 9 pointer"},
      {SpeakerTraceLine(196), "speaker 196"},
      {SpeakerTraceLine(0), "speaker 0"},
      {SoundingTraceLine(19000), "sounding 19000"},
      {SoundTraceLine(true), "sound"},
      {SoundTraceLine(false), "sound none"},
      {SayTraceLine("¡Los pies!"), "say ¡Los pies!"},
      {SayTraceLine(""), "say"},
      {SpeechSwitchTraceLine(false), "speech off"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line, c.expected);
}

TEST(TraceLines, LongTypedTextIsCutAfter41Bytes) {
  const std::string line = TextTraceLine(std::string(60, 'a'));
  std::string expected = "input text ";
  // Each byte takes two hex digits, so 41 of the 60 letters give 82 digits.
  for (int i = 0; i < 41; ++i) expected += "61";
  EXPECT_EQ(line, expected);
}

}  // namespace
}  // namespace host
