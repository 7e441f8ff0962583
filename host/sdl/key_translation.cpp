#include "host/sdl/key_translation.h"

namespace host::sdl {

namespace {

using Kind = KeyAction::Kind;

constexpr KeyAction Char(uint8_t c) { return {Kind::kChar, c}; }
constexpr KeyAction Extended(uint8_t scan) { return {Kind::kExtended, scan}; }
constexpr KeyAction kNothing{};

// PC scan codes of the letters, a to z, as on the US layout the PC keyboard
// codes were defined for.
constexpr uint8_t kLetterScanCodes[26] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a..m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n..z
};

// Function keys F1..F10 plain, with Shift, with Ctrl and with Alt; then
// F11 and F12 the same way.
constexpr uint8_t kFunctionBase[4] = {59, 84, 94, 104};
constexpr uint8_t kF11[4] = {133, 135, 137, 139};
constexpr uint8_t kF12[4] = {134, 136, 138, 140};

// The cursor block: plain scan code and the Ctrl variant (0 where the PC
// keyboard service gives none).
struct CursorKey {
  SDL_Keycode key;
  SDL_Keycode keypad;  // the same key on the keypad with Num Lock off
  uint8_t plain;
  uint8_t ctrl;
};
constexpr CursorKey kCursorKeys[] = {
    {SDLK_HOME, SDLK_KP_7, 71, 119},   {SDLK_UP, SDLK_KP_8, 72, 0},
    {SDLK_PAGEUP, SDLK_KP_9, 73, 132}, {SDLK_LEFT, SDLK_KP_4, 75, 115},
    {SDLK_RIGHT, SDLK_KP_6, 77, 116},  {SDLK_END, SDLK_KP_1, 79, 117},
    {SDLK_DOWN, SDLK_KP_2, 80, 0},     {SDLK_PAGEDOWN, SDLK_KP_3, 81, 118},
    {SDLK_INSERT, SDLK_KP_0, 82, 0},   {SDLK_DELETE, SDLK_KP_PERIOD, 83, 0},
};

int ModifierColumn(bool shift, bool ctrl, bool alt) {
  if (alt) return 3;
  if (ctrl) return 2;
  if (shift) return 1;
  return 0;
}

}  // namespace

bool MayAlsoType(SDL_Keycode key) { return key >= 32 && key < 127; }

KeyAction TranslateKeyDown(SDL_Keycode key, uint16_t modifiers) {
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool num_lock = (modifiers & KMOD_NUM) != 0;

  // The host's own keys first.
  if (alt && !ctrl && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
    return {Kind::kToggleFullScreen, 0};
  }
  if (alt && !ctrl && key == SDLK_F4) return {Kind::kLeave, 0};
  if (ctrl && (key == SDLK_PAUSE || key == SDLK_CANCEL)) return {Kind::kLeave, 0};

  switch (key) {
    case SDLK_ESCAPE:
      return Char(27);
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return Char(ctrl ? 10 : 13);
    case SDLK_BACKSPACE:
      return Char(ctrl ? 127 : 8);
    case SDLK_TAB:
      if (alt) return kNothing;  // Alt+Tab belongs to the desktop
      return shift ? Extended(15) : Char(9);
    default:
      break;
  }

  if (key >= SDLK_F1 && key <= SDLK_F10) {
    return Extended(
        static_cast<uint8_t>(kFunctionBase[ModifierColumn(shift, ctrl, alt)] + (key - SDLK_F1)));
  }
  if (key == SDLK_F11) return Extended(kF11[ModifierColumn(shift, ctrl, alt)]);
  if (key == SDLK_F12) return Extended(kF12[ModifierColumn(shift, ctrl, alt)]);

  for (const CursorKey& c : kCursorKeys) {
    bool on_keypad = key == c.keypad;
    if (key != c.key && !on_keypad) continue;
    // With Num Lock on the keypad types its digit or point as text.
    if (on_keypad && num_lock) return kNothing;
    if (alt) return kNothing;
    if (ctrl) return c.ctrl != 0 ? Extended(c.ctrl) : kNothing;
    return Extended(c.plain);
  }

  if (key >= SDLK_a && key <= SDLK_z) {
    int index = key - SDLK_a;
    // Ctrl+Alt is AltGr on many layouts: that press types a character.
    if (ctrl && alt) return kNothing;
    if (alt) return Extended(kLetterScanCodes[index]);
    if (ctrl) return Char(static_cast<uint8_t>(index + 1));
  }
  return kNothing;
}

}  // namespace host::sdl
