// SDL's key codes and modifiers as the host's own key description, which
// the shared key table (host/common/key_translation.h) turns into the game's keys.
// Only SDL's constants are used here (no SDL calls), so the mapping can be
// checked without a display.
#pragma once

#include <SDL_keyboard.h>

#include "host/common/key_translation.h"

namespace host::sdl {

KeyPress KeyPressOf(SDL_Keycode key, uint16_t modifiers);

}  // namespace host::sdl
