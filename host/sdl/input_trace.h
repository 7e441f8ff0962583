// The trace's line for an input event taken from the window (trace on
// only); window and device events are no input and write nothing.
#pragma once

#include <SDL_events.h>

#include <string>

#include "host/common/event_trace.h"

namespace host::sdl {

// The line for `event`, empty when it is no input.
std::string InputTraceLine(const SDL_Event& event);

inline void TraceInput(EventTrace& trace, const SDL_Event& event) {
  if (std::string line = InputTraceLine(event); !line.empty()) trace.Line(line);
}

}  // namespace host::sdl
