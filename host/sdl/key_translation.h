// What a key press in the window means: a character for the game's keyboard
// buffer, an extended key (0 then its PC scan code), one of the few keys the
// host keeps for itself, or nothing (its character comes as typed text).
//
// Only SDL's key code constants are used here (no SDL calls), so the table
// can be checked without a display.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>

namespace host::sdl {

struct KeyAction {
  enum class Kind {
    kNone,              // no key for the game (its text, if any, follows)
    kChar,              // code is an 8-bit character
    kExtended,          // 0, then code as the scan code
    kToggleFullScreen,  // Alt+Enter: the host's, never the game's
    kLeave,             // Alt+F4, Ctrl+Break: end the program
  };
  Kind kind = Kind::kNone;
  uint8_t code = 0;
  bool operator==(const KeyAction&) const = default;
};

// The action for a key going down with the modifiers held. Printable keys
// without Ctrl or Alt give kNone: their character arrives as typed text,
// which also knows the keyboard layout and dead keys.
KeyAction TranslateKeyDown(SDL_Keycode key, uint16_t modifiers);

// True when SDL may also report typed text for this press, so that a key
// already delivered as a Ctrl or Alt combination is not delivered twice.
bool MayAlsoType(SDL_Keycode key);

}  // namespace host::sdl
