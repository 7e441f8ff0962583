// SDL's keys through the host's key table: what a press in the SDL window
// gives the game.
#include "host/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/common/key_router.h"
#include "host/pc/key_buffer.h"

namespace host::sdl {
namespace {

using Kind = KeyAction::Kind;

// One press and the action it must give; `what` is printed when a row fails, because the loop has
// no other way to tell which row it was on.
struct KeyCase {
  const char* what;
  SDL_Keycode key;
  // KMOD bits joined with |. Num Lock counts among them: SDLK_KP_6 is the right arrow, Ext(77),
  // without KMOD_NUM and gives nothing with it, since its digit then comes as text.
  uint16_t modifiers;
  KeyAction expected;
};

constexpr KeyAction Char(uint8_t c) { return {Kind::kChar, c}; }
constexpr KeyAction Ext(uint8_t s) { return {Kind::kExtended, s}; }
// The default action, expected wherever the table must stay out of the way. Kind and code are both
// compared, so a stray code fails even if the kind is right.
constexpr KeyAction kNone{};

// Ctrl with a letter gives its place in the alphabet (A 1, M 13, Z 26), so the game reads Ctrl+M
// as Enter. F1 to F10 count up from a base of 59 plain, 84 with Shift, 94 with Ctrl and 104 with
// Alt: Alt+F6 is 104 + 5 = 109. F11 and F12 stand outside that run. Alt with a letter follows the
// keyboard's layout, not the alphabet.
const KeyCase kKeyCases[] = {
    {"Esc", SDLK_ESCAPE, KMOD_NONE, Char(27)},
    {"Enter", SDLK_RETURN, KMOD_NONE, Char(13)},
    {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, Char(13)},
    {"Backspace", SDLK_BACKSPACE, KMOD_NONE, Char(8)},
    {"Tab", SDLK_TAB, KMOD_NONE, Char(9)},
    {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, Ext(15)},
    {"Ctrl+A", SDLK_a, KMOD_LCTRL, Char(1)},
    {"Ctrl+M", SDLK_m, KMOD_RCTRL, Char(13)},
    {"Ctrl+Z", SDLK_z, KMOD_LCTRL, Char(26)},
    {"Up", SDLK_UP, KMOD_NONE, Ext(72)},
    {"Left", SDLK_LEFT, KMOD_NONE, Ext(75)},
    {"Right", SDLK_RIGHT, KMOD_NONE, Ext(77)},
    {"Down", SDLK_DOWN, KMOD_NONE, Ext(80)},
    {"Home", SDLK_HOME, KMOD_NONE, Ext(71)},
    {"End", SDLK_END, KMOD_NONE, Ext(79)},
    {"PgUp", SDLK_PAGEUP, KMOD_NONE, Ext(73)},
    {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, Ext(81)},
    {"Ins", SDLK_INSERT, KMOD_NONE, Ext(82)},
    {"Del", SDLK_DELETE, KMOD_NONE, Ext(83)},
    {"Ctrl+Right", SDLK_RIGHT, KMOD_LCTRL, Ext(116)},
    {"keypad 6 without Num Lock", SDLK_KP_6, KMOD_NONE, Ext(77)},
    {"keypad 6 with Num Lock types", SDLK_KP_6, KMOD_NUM, kNone},
    {"F1", SDLK_F1, KMOD_NONE, Ext(59)},
    {"F10", SDLK_F10, KMOD_NONE, Ext(68)},
    {"F11", SDLK_F11, KMOD_NONE, Ext(133)},
    {"F12", SDLK_F12, KMOD_NONE, Ext(134)},
    {"Shift+F1", SDLK_F1, KMOD_LSHIFT, Ext(84)},
    {"Ctrl+F1", SDLK_F1, KMOD_LCTRL, Ext(94)},
    {"Alt+F1", SDLK_F1, KMOD_LALT, Ext(104)},
    {"Alt+F6", SDLK_F6, KMOD_LALT, Ext(109)},
    {"Alt+F10", SDLK_F10, KMOD_LALT, Ext(113)},
    {"Alt+Q", SDLK_q, KMOD_LALT, Ext(16)},
    {"Alt+A", SDLK_a, KMOD_LALT, Ext(30)},
    {"Alt+L", SDLK_l, KMOD_LALT, Ext(38)},
    {"Alt+Z", SDLK_z, KMOD_LALT, Ext(44)},
    {"Alt+M", SDLK_m, KMOD_LALT, Ext(50)},
    {"plain letter comes as text", SDLK_m, KMOD_NONE, kNone},
    {"shifted letter comes as text", SDLK_m, KMOD_LSHIFT, kNone},
    {"digit comes as text", SDLK_4, KMOD_NONE, kNone},
    {"AltGr (Ctrl+Alt) letter types", SDLK_e, KMOD_LCTRL | KMOD_RALT, kNone},
    {"a modifier alone", SDLK_LSHIFT, KMOD_LSHIFT, kNone},
    {"Alt+Enter is the host's", SDLK_RETURN, KMOD_LALT, {Kind::kToggleFullScreen, 0}},
    {"Alt+F4 leaves", SDLK_F4, KMOD_RALT, {Kind::kLeave, 0}},
    {"Ctrl+Break leaves", SDLK_PAUSE, KMOD_LCTRL, {Kind::kLeave, 0}},
    {"Pause alone is nothing", SDLK_PAUSE, KMOD_NONE, kNone},
};

TEST(SdlKeys, GivesThePcCharacterOrScanCodeOfEveryKey) {
  for (const KeyCase& c : kKeyCases) {
    // A row passes through both steps, SDL key to KeyPress and KeyPress to action, so a failure
    // here may lie in either; the next test checks the first step alone.
    KeyAction got = TranslateKeyDown(KeyPressOf(c.key, c.modifiers));
    EXPECT_EQ(got.kind, c.expected.kind) << c.what;
    EXPECT_EQ(got.code, c.expected.code) << c.what;
  }
}

TEST(SdlKeys, NameTheKeysTheTableKnowsApart) {
  struct Case {
    SDL_Keycode key;
    uint16_t modifiers;
    // The flags go by position: third the number pad, fourth Shift, fifth and sixth Ctrl and Alt,
    // seventh Num Lock. Those left out are false. The keypad's period is kDelete even with Num
    // Lock on, and only the flag tells the two uses apart.
    KeyPress expected;
  } cases[] = {
      {SDLK_q, KMOD_NONE, {Key::kCharacter, 'q'}},
      {SDLK_4, KMOD_NONE, {Key::kCharacter, '4'}},
      {SDLK_SPACE, KMOD_NONE, {Key::kCharacter, ' '}},
      {SDLK_F1, KMOD_NONE, {Key::kFunction, 1}},
      {SDLK_F12, KMOD_NONE, {Key::kFunction, 12}},
      {SDLK_KP_ENTER, KMOD_NONE, {Key::kEnter, 0, true}},
      {SDLK_RETURN2, KMOD_NONE, {Key::kSecondEnter}},
      {SDLK_KP_PERIOD, KMOD_NUM, {Key::kDelete, 0, true, false, false, false, true}},
      {SDLK_DELETE, KMOD_NONE, {Key::kDelete}},
      {SDLK_KP_5, KMOD_NONE, {Key::kOther}},
      {SDLK_LSHIFT, KMOD_LSHIFT, {Key::kOther, 0, false, true}},
      {SDLK_a, KMOD_RCTRL | KMOD_LALT, {Key::kCharacter, 'a', false, false, true, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyPressOf(c.key, c.modifiers), c.expected) << "SDL key " << c.key;
  }
  // The second Return types Return but, unlike Return, is no full-screen key.
  const KeyAction second = TranslateKeyDown(KeyPressOf(SDLK_RETURN2, KMOD_LALT));
  // Alt+Return in the table above gives kToggleFullScreen; the same Alt here must still give the
  // character 13.
  EXPECT_EQ(second.kind, Kind::kChar);
  EXPECT_EQ(second.code, 13);
}

// What the game's reads would take out of the buffer, in order.
std::vector<int> Drain(KeyBuffer& buffer) {
  // An extended key takes two reads, a 0 and then its scan code. Reading also empties the buffer,
  // so a later check sees only what came after this one.
  std::vector<int> read;
  while (buffer.Waiting()) read.push_back(buffer.Read());
  return read;
}

TEST(SdlKeyRouter, DeliversEachPressOnce) {
  KeyBuffer buffer;
  KeyRouter router(buffer);
  // Alt+Q: SDL reports the key and, on X11, the text "q" too.
  EXPECT_EQ(router.KeyDown(KeyPressOf(SDLK_q, KMOD_LALT), false), Kind::kNone);
  // This text must be dropped, because the key has already put 0 and 16 into the buffer.
  router.Text("q");
  // A plain "m": only its text goes in.
  router.KeyDown(KeyPressOf(SDLK_m, KMOD_NONE), false);
  router.Text("m");
  // Ctrl+C, with a text some platforms add.
  router.KeyDown(KeyPressOf(SDLK_c, KMOD_LCTRL), false);
  router.Text("c");
  // Right arrow: no text at all.
  router.KeyDown(KeyPressOf(SDLK_RIGHT, KMOD_NONE), false);
  // Four presses make six entries: 0, 16 for Alt+Q, 'm', 3 for Ctrl+C, and 0, 77 for the arrow. An
  // extra 'q' or 'c' would mean one press was delivered twice.
  EXPECT_EQ(Drain(buffer), (std::vector<int>{0, 16, 'm', 3, 0, 77}));
}

TEST(SdlKeyRouter, TextComesInCodePage437WithoutCharactersItLacks) {
  KeyBuffer buffer;
  KeyRouter router(buffer);
  // The table has no answer for this key, so the texts that follow are let through; one such press
  // serves all four of them.
  router.KeyDown(KeyPressOf(SDLK_UNKNOWN, KMOD_NONE), false);
  router.Text("ñ");       // 0xA4
  router.Text("€");       // not in code page 437
  // One text may hold several characters, and each becomes an entry of its own.
  router.Text("ó4");      // 0xA2, '4'
  router.Text("\x7f\t");  // control characters come from the key table only
  EXPECT_EQ(Drain(buffer), (std::vector<int>{0xA4, 0xA2, '4'}));
}

TEST(SdlKeyRouter, KeepsAltEnterAndLeavingForTheHost) {
  KeyBuffer buffer;
  KeyRouter router(buffer);
  EXPECT_EQ(router.KeyDown(KeyPressOf(SDLK_RETURN, KMOD_LALT), false), Kind::kToggleFullScreen);
  // Held down, it does not switch again and again.
  EXPECT_EQ(router.KeyDown(KeyPressOf(SDLK_RETURN, KMOD_LALT), true), Kind::kNone);
  EXPECT_EQ(router.KeyDown(KeyPressOf(SDLK_F4, KMOD_LALT), false), Kind::kLeave);
  // The host's keys are reported only through KeyDown's return value, so the game must find
  // nothing to read, not even from the repeat.
  EXPECT_FALSE(buffer.Waiting());
  // Keys held down repeat into the buffer, as the PC's typematic did.
  router.KeyDown(KeyPressOf(SDLK_ESCAPE, KMOD_NONE), false);
  router.KeyDown(KeyPressOf(SDLK_ESCAPE, KMOD_NONE), true);
  EXPECT_EQ(Drain(buffer), (std::vector<int>{27, 27}));
}

}  // namespace
}  // namespace host::sdl
