// The words of the trace's lines (event_trace.h), one builder per kind of
// line, so that every host writes the same trace and the tools that read it
// (the benchmark's figures) need to know one format.
//
//   input key-down <key> <modifiers>[ repeat]   input key-up <key> <modifiers>
//   input text <UTF-8 bytes in hexadecimal>      input motion <x> <y>
//   input button-down <button> <x> <y>           input button-up ...
//   input finger-down <x> <y>  (0..1, 4 places)  finger-up, finger-motion
//   presenting       frame <n> screen|redraw|pointer
//   speaker <hz>     sounding <hz>     sound | sound none
//   say <line as UTF-8> | say (a stop)    speech on | speech off
//   picture <name>   display <driver>  window     start <process id>
#pragma once

#include <string>
#include <string_view>

namespace host {

std::string KeyTraceLine(bool down, int key, int modifiers, bool repeat);
std::string TextTraceLine(std::string_view utf8);
std::string MotionTraceLine(int x, int y);
std::string ButtonTraceLine(bool down, int button, int x, int y);

enum class FingerChange { kDown, kUp, kMotion };
std::string FingerTraceLine(FingerChange change, double x, double y);

// Why a frame was presented: screen memory changed, the window needed
// drawing again, or only the pointer moved.
enum class FrameCause { kScreen, kRedraw, kPointer };
std::string FrameTraceLine(long long number, FrameCause cause);

std::string SpeakerTraceLine(unsigned hz);
std::string SoundingTraceLine(unsigned hz);
std::string SoundTraceLine(bool device_open);

// A line the game asked to be said (empty: a stop), and the speech switch.
std::string SayTraceLine(std::string_view utf8);
std::string SpeechSwitchTraceLine(bool on);

}  // namespace host
