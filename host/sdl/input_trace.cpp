/*
 * Turns an input event into one line of text by picking the fields that fit its type and passing
 * them to the shared trace line builders.
 */
#include "host/sdl/input_trace.h"

#include "host/common/trace_lines.h"

namespace host::sdl {

namespace {
// Whatever is neither down nor up counts as motion, which holds because InputTraceLine passes
// finger events only.
FingerChange ChangeOf(Uint32 type) {
  if (type == SDL_FINGERDOWN) return FingerChange::kDown;
  if (type == SDL_FINGERUP) return FingerChange::kUp;
  return FingerChange::kMotion;
}
}  // namespace

std::string InputTraceLine(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return KeyTraceLine(event.type == SDL_KEYDOWN, event.key.keysym.sym, event.key.keysym.mod,
                          event.key.repeat != 0);
    case SDL_TEXTINPUT:
      return TextTraceLine(event.text.text);
    case SDL_MOUSEMOTION:
      return MotionTraceLine(event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return ButtonTraceLine(event.type == SDL_MOUSEBUTTONDOWN, event.button.button, event.button.x,
                             event.button.y);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return FingerTraceLine(ChangeOf(event.type), event.tfinger.x, event.tfinger.y);
    default:
      // The empty string tells TraceInput to write nothing.
      return {};
  }
}

}  // namespace host::sdl
