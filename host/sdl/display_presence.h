// Whether the computer has a display with a pointer: asked of SDL once, the
// first time the game resets the mouse or sets the graphics mode. Without
// one (no X server, or SDL's drivers that draw into memory) the game hears
// that there is no mouse, as on a PC without one.
#pragma once

#include "host/common/event_trace.h"

namespace host::sdl {

class DisplayPresence {
 public:
  explicit DisplayPresence(EventTrace& trace) : trace_(trace) {}

  // Opens SDL's video the first time; true when there is a pointer to read.
  bool WithPointer();
  bool Open() const { return state_ == State::kPointer; }
  // Lets SDL's video go again (at the end).
  void Close();

 private:
  enum class State { kUntried, kPointer, kNone };
  EventTrace& trace_;
  State state_ = State::kUntried;
};

}  // namespace host::sdl
