#include "host/sdl/display_presence.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace host::sdl {

namespace {

// Why no display could be used, in one line for standard error: the game
// itself only says that there is no mouse.
void SayWhyNoDisplay(const char* sdl_error) {
  std::string names;  // the displays the environment names
  std::string reason = sdl_error;
  for (auto [variable, driver] : {std::pair{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}}) {
    const char* value = SDL_getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    names += std::string(names.empty() ? "" : " ") + variable + "=" + value;
    // SDL fell back to drawing into memory: ask the desktop's driver why.
    if (*sdl_error != '\0') continue;
    if (SDL_VideoInit(driver) == 0) {
      SDL_VideoQuit();
      continue;
    }
    reason += std::string(reason.empty() ? "" : "; ") + SDL_GetError();
  }
  if (names.empty()) {
    std::fprintf(stderr, "cuerpo: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n");
  } else {
    std::fprintf(stderr, "cuerpo: no display: %s cannot be opened (%s)\n", names.c_str(),
                 reason.c_str());
  }
}

}  // namespace

bool DisplayPresence::WithPointer() {
  if (state_ != State::kUntried) return state_ == State::kPointer;
  state_ = State::kNone;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SayWhyNoDisplay(SDL_GetError());
    return false;
  }
  // Without a display SDL falls back to drivers that draw into memory:
  // there is no pointer to read there.
  std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver.empty() || driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SayWhyNoDisplay("");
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
