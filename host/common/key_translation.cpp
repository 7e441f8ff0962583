#include "host/common/key_translation.h"

namespace host {

namespace {

using Kind = KeyAction::Kind;

constexpr KeyAction Char(uint8_t c) { return {Kind::kChar, c}; }
constexpr KeyAction Extended(uint8_t scan) { return {Kind::kExtended, scan}; }
constexpr KeyAction kNothing{};
// What the game gets on the desktop, while a browser keeps the press.
constexpr KeyAction BrowserKeeps(KeyAction action) {
  action.browser_keeps = true;
  return action;
}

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
  Key key;
  uint8_t plain;
  uint8_t ctrl;
};
constexpr CursorKey kCursorKeys[] = {
    {Key::kHome, 71, 119}, {Key::kUp, 72, 0},         {Key::kPageUp, 73, 132},
    {Key::kLeft, 75, 115}, {Key::kRight, 77, 116},    {Key::kEnd, 79, 117},
    {Key::kDown, 80, 0},   {Key::kPageDown, 81, 118}, {Key::kInsert, 82, 0},
    {Key::kDelete, 83, 0},
};

int ModifierColumn(const KeyPress& p) {
  if (p.alt) return 3;
  if (p.ctrl) return 2;
  if (p.shift) return 1;
  return 0;
}

// Alt+Enter, "v", Alt+F4 and Ctrl+Break; kNone for every other press. A page
// switches full screen and speech itself; leaving is the browser's (closing
// the tab).
KeyAction HostKey(const KeyPress& p) {
  if (p.alt && !p.ctrl && !p.meta && p.key == Key::kEnter) return {Kind::kToggleFullScreen, 0};
  if (!p.alt && !p.ctrl && !p.meta && p.key == Key::kCharacter && p.code == 'v') {
    return {Kind::kToggleSpeech, 0};
  }
  if (p.alt && !p.ctrl && p.key == Key::kFunction && p.code == 4) {
    return BrowserKeeps({Kind::kLeave, 0});
  }
  if (p.ctrl && (p.key == Key::kPause || p.key == Key::kCancel)) {
    return BrowserKeeps({Kind::kLeave, 0});
  }
  return kNothing;
}

// The function keys are the browser's (help, find, reload, its full
// screen, its tools).
KeyAction FunctionKey(const KeyPress& p) {
  const int column = ModifierColumn(p);
  if (p.code >= 1 && p.code <= 10) {
    return BrowserKeeps(Extended(static_cast<uint8_t>(kFunctionBase[column] + (p.code - 1))));
  }
  if (p.code == 11) return BrowserKeeps(Extended(kF11[column]));
  if (p.code == 12) return BrowserKeeps(Extended(kF12[column]));
  return BrowserKeeps(kNothing);
}

KeyAction CursorKeyAction(const KeyPress& p, const CursorKey& c) {
  // With Num Lock on the keypad types its digit or point as text.
  if (p.keypad && p.num_lock) return kNothing;
  if (p.alt) return kNothing;
  if (p.ctrl) return c.ctrl != 0 ? Extended(c.ctrl) : kNothing;
  return Extended(c.plain);
}

KeyAction LetterKey(const KeyPress& p) {
  if (p.code < 'a' || p.code > 'z') return kNothing;
  const int index = p.code - 'a';
  // Ctrl+Alt is AltGr on many layouts: that press types a character.
  if (p.ctrl && p.alt) return kNothing;
  if (p.alt) return Extended(kLetterScanCodes[index]);
  if (p.ctrl) return Char(static_cast<uint8_t>(index + 1));
  return kNothing;
}

// What the game gets for a press: the table by kind of key.
KeyAction GameKey(const KeyPress& p) {
  switch (p.key) {
    case Key::kEscape:
      return Char(27);
    case Key::kEnter:
    case Key::kSecondEnter:
      return Char(p.ctrl ? 10 : 13);
    case Key::kBackspace:
      return Char(p.ctrl ? 127 : 8);
    case Key::kTab:
      if (p.alt) return kNothing;  // Alt+Tab belongs to the desktop
      return p.shift ? Extended(15) : Char(9);
    case Key::kFunction:
      return FunctionKey(p);
    case Key::kCharacter:
      return LetterKey(p);
    default:
      break;
  }
  for (const CursorKey& c : kCursorKeys) {
    if (p.key == c.key) return CursorKeyAction(p, c);
  }
  return kNothing;
}

}  // namespace

bool MayAlsoType(const KeyPress& press) { return press.key == Key::kCharacter; }

KeyAction TranslateKeyDown(const KeyPress& p) {
  if (KeyAction host_key = HostKey(p); host_key.kind != Kind::kNone) return host_key;
  KeyAction action = GameKey(p);
  // Every press with Ctrl, Alt or Cmd is a browser's shortcut (reload,
  // find, back, closing the tab, AltGr's characters on some systems).
  if (p.ctrl || p.alt || p.meta) action.browser_keeps = true;
  return action;
}

}  // namespace host
