// The trace's line for each SDL input event, and none for other events.
#include "host/sdl/input_trace.h"

#include <gtest/gtest.h>

#include <cstring>

namespace host::sdl {
namespace {

TEST(InputTrace, WritesALineForEachKindOfInput) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_4;
  key.key.keysym.mod = KMOD_LSHIFT;
  key.key.repeat = 1;
  // The key code is in decimal, 52 for "4", followed by the modifier bits, 1 for the left Shift.
  EXPECT_EQ(InputTraceLine(key), "input key-down 52 1 repeat");

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The two UTF-8 bytes of "ñ", which the trace writes in hexadecimal.
  std::strcpy(text.text.text, "\xc3\xb1");
  EXPECT_EQ(InputTraceLine(text), "input text c3b1");

  SDL_Event button{};
  button.type = SDL_MOUSEBUTTONUP;
  button.button.button = SDL_BUTTON_LEFT;
  button.button.x = 60;
  button.button.y = 270;
  EXPECT_EQ(InputTraceLine(button), "input button-up 1 60 270");

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 5;
  motion.motion.y = 7;
  EXPECT_EQ(InputTraceLine(motion), "input motion 5 7");

  SDL_Event finger{};
  finger.type = SDL_FINGERUP;
  // SDL gives finger positions as fractions from 0 to 1, not in pixels as for the mouse, so the
  // line needs decimals.
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  EXPECT_EQ(InputTraceLine(finger), "input finger-up 0.5000 0.2500");
}

TEST(InputTrace, WindowAndDeviceEventsAreNoInput) {
  for (Uint32 type : {SDL_WINDOWEVENT, SDL_AUDIODEVICEADDED, SDL_QUIT, SDL_RENDER_TARGETS_RESET}) {
    // Zeroed apart from its type, so the type alone must lead to the empty line.
    SDL_Event event{};
    event.type = type;
    EXPECT_EQ(InputTraceLine(event), "") << type;
  }
}

}  // namespace
}  // namespace host::sdl
