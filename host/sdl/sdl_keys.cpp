#include "host/sdl/sdl_keys.h"

namespace host::sdl {

namespace {

struct NamedKey {
  SDL_Keycode sdl;
  Key key;
  bool keypad;
};

// The cursor block, Enter and the number pad with Num Lock off (its digits
// and point then are cursor keys).
constexpr NamedKey kNamedKeys[] = {
    {SDLK_ESCAPE, Key::kEscape, false},
    {SDLK_RETURN, Key::kEnter, false},
    {SDLK_KP_ENTER, Key::kEnter, true},
    {SDLK_RETURN2, Key::kSecondEnter, false},
    {SDLK_BACKSPACE, Key::kBackspace, false},
    {SDLK_TAB, Key::kTab, false},
    {SDLK_PAUSE, Key::kPause, false},
    {SDLK_CANCEL, Key::kCancel, false},
    {SDLK_HOME, Key::kHome, false},
    {SDLK_KP_7, Key::kHome, true},
    {SDLK_UP, Key::kUp, false},
    {SDLK_KP_8, Key::kUp, true},
    {SDLK_PAGEUP, Key::kPageUp, false},
    {SDLK_KP_9, Key::kPageUp, true},
    {SDLK_LEFT, Key::kLeft, false},
    {SDLK_KP_4, Key::kLeft, true},
    {SDLK_RIGHT, Key::kRight, false},
    {SDLK_KP_6, Key::kRight, true},
    {SDLK_END, Key::kEnd, false},
    {SDLK_KP_1, Key::kEnd, true},
    {SDLK_DOWN, Key::kDown, false},
    {SDLK_KP_2, Key::kDown, true},
    {SDLK_PAGEDOWN, Key::kPageDown, false},
    {SDLK_KP_3, Key::kPageDown, true},
    {SDLK_INSERT, Key::kInsert, false},
    {SDLK_KP_0, Key::kInsert, true},
    {SDLK_DELETE, Key::kDelete, false},
    {SDLK_KP_PERIOD, Key::kDelete, true},
};

}  // namespace

KeyPress KeyPressOf(SDL_Keycode key, uint16_t modifiers) {
  KeyPress press;
  press.shift = (modifiers & KMOD_SHIFT) != 0;
  press.ctrl = (modifiers & KMOD_CTRL) != 0;
  press.alt = (modifiers & KMOD_ALT) != 0;
  press.num_lock = (modifiers & KMOD_NUM) != 0;
  // SDL names a key that types a printable ASCII character by that
  // character (a letter in lower case).
  if (key >= 32 && key < 127) {
    press.key = Key::kCharacter;
    press.code = static_cast<uint8_t>(key);
  } else if (key >= SDLK_F1 && key <= SDLK_F12) {
    press.key = Key::kFunction;
    press.code = static_cast<uint8_t>(key - SDLK_F1 + 1);
  } else {
    for (const NamedKey& named : kNamedKeys) {
      if (named.sdl != key) continue;
      press.key = named.key;
      press.keypad = named.keypad;
      break;
    }
  }
  return press;
}

}  // namespace host::sdl
