// What a key press means to the game: a character for its keyboard buffer,
// an extended key (0 then its PC scan code), one of the few keys the host
// keeps for itself, or nothing (its character comes as typed text); and
// whether a browser keeps the press for itself.
//
// A key press is described in the host's own terms (KeyPress), so that
// every host maps its window system's keys to it and shares this table:
// the desktop window and the web page both act on its answer alone, so a
// key added here is added to both.
#pragma once

#include <cstdint>

namespace host {

// The keys the table knows apart; every other key is kOther.
enum class Key : uint8_t {
  kOther,
  kCharacter,  // a key that types a printable ASCII character
  kEscape,
  kEnter,        // Return, or Enter on the number pad
  kSecondEnter,  // the second Return key some keyboards have: never full screen
  kBackspace,
  kTab,
  kFunction,  // F1..F12
  kHome,
  kUp,
  kPageUp,
  kLeft,
  kRight,
  kEnd,
  kDown,
  kPageDown,
  kInsert,
  kDelete,
  kPause,
  kCancel,
};

struct KeyPress {
  Key key = Key::kOther;
  // kCharacter: the character the key is named by (32..126; a letter key in
  // lower case); kFunction: its number, 1..12.
  uint8_t code = 0;
  // The key is on the number pad (its cursor keys, Enter).
  bool keypad = false;
  bool shift = false, ctrl = false, alt = false, num_lock = false;
  bool meta = false;  // Cmd on a Mac, the Windows key elsewhere
  bool operator==(const KeyPress&) const = default;
};

struct KeyAction {
  enum class Kind {
    kNone,              // no key for the game (its text, if any, follows)
    kChar,              // code is an 8-bit character
    kExtended,          // 0, then code as the scan code
    kToggleFullScreen,  // Alt+Enter: the host's, never the game's
    kToggleSpeech,      // "v" or "V": the host's speech switch, never the game's
    kLeave,             // Alt+F4, Ctrl+Break: end the program
  };
  Kind kind = Kind::kNone;
  uint8_t code = 0;
  // A browser has its own use for this press (its reload, find, menus,
  // history, tabs, full screen, closing): a web page leaves it to the
  // browser and the game does not get it. The desktop's window gets every
  // press its desktop lets through, and the game gets `kind` and `code`.
  bool browser_keeps = false;
  bool operator==(const KeyAction&) const = default;
};

// The action for a key going down. Printable keys without Ctrl or Alt give
// kNone: their character arrives as typed text, which also knows the
// keyboard layout and dead keys.
KeyAction TranslateKeyDown(const KeyPress& press);

// True when the window system may also report typed text for this press,
// so that a key already delivered as a Ctrl or Alt combination is not
// delivered twice.
bool MayAlsoType(const KeyPress& press);

}  // namespace host
