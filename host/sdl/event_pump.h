// Takes every event the window has pending, in one pump, writes each input
// event to the trace and hands each to the dispatch.
#pragma once

#include "host/common/event_trace.h"
#include "host/sdl/event_dispatch.h"

namespace host::sdl {

// True when there were any events.
bool TakeEvents(EventTrace& trace, EventDispatch& dispatch);

}  // namespace host::sdl
