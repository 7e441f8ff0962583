#include "host/sdl/display_presence.h"

#include <SDL.h>

#include <string>
#include <string_view>

namespace host::sdl {

bool DisplayPresence::WithPointer() {
  if (state_ != State::kUntried) return state_ == State::kPointer;
  state_ = State::kNone;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Without a display SDL falls back to drivers that draw into memory:
  // there is no pointer to read there.
  std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver.empty() || driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  state_ = State::kPointer;
  if (trace_.On()) trace_.Line("display " + std::string(driver));
  return true;
}

void DisplayPresence::Close() {
  if (state_ == State::kPointer) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  state_ = State::kNone;
}

}  // namespace host::sdl
