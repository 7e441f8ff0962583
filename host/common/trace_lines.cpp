/*
 * Formats each trace event as one line of words separated by spaces, returned without a line end.
 * The builders keep no state and write nothing themselves; the caller gets a string to output.
 */
#include "host/common/trace_lines.h"

#include <cstdio>

namespace host {

namespace {
// Typed text is cut off after this many bytes, so that a line stays short.
constexpr size_t kTextBytesTraced = 41;
}  // namespace

std::string KeyTraceLine(bool down, int key, int modifiers, bool repeat) {
  char line[96];
  std::snprintf(line, sizeof line, "input %s %d %d%s", down ? "key-down" : "key-up", key, modifiers,
                repeat ? " repeat" : "");
  return line;
}

std::string TextTraceLine(std::string_view utf8) {
  // The text's bytes in hexadecimal: it may hold spaces or any UTF-8.
  std::string line = "input text ";
  // The limit counts bytes, not characters, so a multi-byte character may be cut in the middle; at
  // most 82 hex digits follow the prefix.
  for (size_t i = 0; i < utf8.size() && i < kTextBytesTraced; ++i) {
    char hex[3];
    // Without the cast, a byte such as 0xc3 could widen to a negative int and print as ffffffc3,
    // of which the buffer keeps only "ff". Each byte fills two digits plus the terminator.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(utf8[i]));
    line += hex;
  }
  return line;
}

std::string MotionTraceLine(int x, int y) {
  return "input motion " + std::to_string(x) + " " + std::to_string(y);
}

std::string ButtonTraceLine(bool down, int button, int x, int y) {
  // Starting from a std::string makes + join text; two plain character pointers cannot be added.
  return std::string("input ") + (down ? "button-down " : "button-up ") + std::to_string(button) +
         " " + std::to_string(x) + " " + std::to_string(y);
}

std::string FingerTraceLine(FingerChange change, double x, double y) {
  const char* what = change == FingerChange::kDown ? "finger-down"
                     : change == FingerChange::kUp ? "finger-up"
                                                   : "finger-motion";
  char line[96];
  std::snprintf(line, sizeof line, "input %s %.4f %.4f", what, x, y);
  return line;
}

std::string FrameTraceLine(long long number, FrameCause cause) {
  // Each cause carries its own leading space, so frame 7 gives "frame 7 pointer".
  const char* why = cause == FrameCause::kScreen   ? " screen"
                    : cause == FrameCause::kRedraw ? " redraw"
                                                   : " pointer";
  return "frame " + std::to_string(number) + why;
}

std::string SpeakerTraceLine(unsigned hz) { return "speaker " + std::to_string(hz); }

std::string SoundingTraceLine(unsigned hz) { return "sounding " + std::to_string(hz); }

std::string SoundTraceLine(bool device_open) { return device_open ? "sound" : "sound none"; }

std::string SayTraceLine(std::string_view utf8) {
  // The game's own lines: short, and without line ends.
  return utf8.empty() ? "say" : "say " + std::string(utf8);
}

std::string SpeechSwitchTraceLine(bool on) { return on ? "speech on" : "speech off"; }

}  // namespace host
