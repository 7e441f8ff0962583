#include "host/sdl/event_pump.h"

#include <SDL.h>

#include "host/sdl/input_trace.h"

namespace host::sdl {

bool TakeEvents(EventTrace& trace, EventDispatch& dispatch) {
  bool any = false;
  // One pump for all that is pending: SDL_PollEvent would pump again for
  // every event it returns.
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    if (trace.On()) TraceInput(trace, event);
    dispatch.Dispatch(event);
    any = true;
  }
  return any;
}

}  // namespace host::sdl
