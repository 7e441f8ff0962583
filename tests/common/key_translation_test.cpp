// The host's key table: a key press, described in the host's own terms,
// as the game's character or scan code, and whether a browser keeps it.
#include "host/common/key_translation.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/common/key_router.h"
#include "host/pc/key_buffer.h"

namespace host {
namespace {

using Kind = KeyAction::Kind;

// Short names for the two kinds of key the game can receive: a character, or an extended key known
// by its scan code. A default KeyAction is no action at all.
constexpr KeyAction Char(uint8_t c) { return {Kind::kChar, c}; }
constexpr KeyAction Ext(uint8_t s) { return {Kind::kExtended, s}; }
constexpr KeyAction kNone{};
// The game's answer on the desktop; a web page leaves the press to the browser.
constexpr KeyAction Kept(KeyAction a) {
  // The action arrives by value, so marking it leaves the caller's constant, such as kNone,
  // unchanged.
  a.browser_keeps = true;
  return a;
}

KeyPress Press(Key key, uint8_t code = 0) { return {key, code}; }
// Each of these takes a copy, sets one modifier and returns the copy after the comma, so they can
// be nested: Ctrl(Alt(Press(...))) holds both keys.
KeyPress Shift(KeyPress p) { return p.shift = true, p; }
KeyPress Ctrl(KeyPress p) { return p.ctrl = true, p; }
KeyPress Alt(KeyPress p) { return p.alt = true, p; }
KeyPress Meta(KeyPress p) { return p.meta = true, p; }
// Sets the keypad mark together with Num Lock, so the table writes out in full the one case with
// Num Lock on and a key that is not on the keypad.
KeyPress Keypad(KeyPress p, bool num_lock) {
  p.keypad = true;
  p.num_lock = num_lock;
  return p;
}

// The rows in which modifiers meet matter most. Ctrl with a letter gives its place in the
// alphabet, so Ctrl+V is 22, but Ctrl+Alt gives nothing because AltGr types that way and the
// character comes as text. Alt+Enter switches full screen, yet adding Ctrl or Cmd makes it Enter
// again, as 10 or 13. The letter v switches speech alone or with Shift, not with Ctrl, Alt or Cmd.
// Function keys are left to the browser even without a modifier, while plain arrows and Enter are
// not.
TEST(KeyTranslation, GivesThePcCharacterOrScanCodeOfEveryKeyAndWhatABrowserKeeps) {
  struct Case {
    const char* what;
    KeyPress press;
    KeyAction expected;
  } cases[] = {
      {"Esc", Press(Key::kEscape), Char(27)},
      {"Enter", Press(Key::kEnter), Char(13)},
      {"Ctrl+Enter", Ctrl(Press(Key::kEnter)), Kept(Char(10))},
      {"keypad Enter", Keypad(Press(Key::kEnter), true), Char(13)},
      {"Backspace", Press(Key::kBackspace), Char(8)},
      {"Ctrl+Backspace", Ctrl(Press(Key::kBackspace)), Kept(Char(127))},
      {"Tab", Press(Key::kTab), Char(9)},
      {"Shift+Tab", Shift(Press(Key::kTab)), Ext(15)},
      {"Alt+Tab is the desktop's", Alt(Press(Key::kTab)), Kept(kNone)},
      {"Ctrl+A", Ctrl(Press(Key::kCharacter, 'a')), Kept(Char(1))},
      {"Ctrl+Z", Ctrl(Press(Key::kCharacter, 'z')), Kept(Char(26))},
      {"Alt+Q", Alt(Press(Key::kCharacter, 'q')), Kept(Ext(16))},
      {"Alt+M", Alt(Press(Key::kCharacter, 'm')), Kept(Ext(50))},
      {"plain letter comes as text", Press(Key::kCharacter, 'm'), kNone},
      {"Ctrl+digit is nothing", Ctrl(Press(Key::kCharacter, '4')), Kept(kNone)},
      {"AltGr (Ctrl+Alt) letter types", Ctrl(Alt(Press(Key::kCharacter, 'e'))), Kept(kNone)},
      {"Up", Press(Key::kUp), Ext(72)},
      {"Del", Press(Key::kDelete), Ext(83)},
      {"Ctrl+Right", Ctrl(Press(Key::kRight)), Kept(Ext(116))},
      {"Ctrl+Up has no code", Ctrl(Press(Key::kUp)), Kept(kNone)},
      {"Alt+Left is nothing (a browser's Back)", Alt(Press(Key::kLeft)), Kept(kNone)},
      {"keypad Right without Num Lock", Keypad(Press(Key::kRight), false), Ext(77)},
      {"keypad Right with Num Lock types", Keypad(Press(Key::kRight), true), kNone},
      {"the cursor block's Right with Num Lock",
       {Key::kRight, 0, false, false, false, false, true},
       Ext(77)},
      {"F1", Press(Key::kFunction, 1), Kept(Ext(59))},
      {"F10", Press(Key::kFunction, 10), Kept(Ext(68))},
      {"Shift+F11", Shift(Press(Key::kFunction, 11)), Kept(Ext(135))},
      {"Alt+F12", Alt(Press(Key::kFunction, 12)), Kept(Ext(140))},
      {"Ctrl+F1", Ctrl(Press(Key::kFunction, 1)), Kept(Ext(94))},
      {"Alt+Enter is the host's", Alt(Press(Key::kEnter)), {Kind::kToggleFullScreen, 0}},
      {"Ctrl+Alt+Enter is Enter", Ctrl(Alt(Press(Key::kEnter))), Kept(Char(10))},
      {"Alt+F4 leaves", Alt(Press(Key::kFunction, 4)), Kept({Kind::kLeave, 0})},
      {"Ctrl+Break leaves", Ctrl(Press(Key::kPause)), Kept({Kind::kLeave, 0})},
      {"Ctrl+Cancel leaves", Ctrl(Press(Key::kCancel)), Kept({Kind::kLeave, 0})},
      {"v switches speech", Press(Key::kCharacter, 'v'), {Kind::kToggleSpeech, 0}},
      {"V switches speech", Shift(Press(Key::kCharacter, 'v')), {Kind::kToggleSpeech, 0}},
      {"Ctrl+V is its character", Ctrl(Press(Key::kCharacter, 'v')), Kept(Char(22))},
      {"Alt+V is its scan code", Alt(Press(Key::kCharacter, 'v')), Kept(Ext(47))},
      {"Cmd+V is the browser's paste", Meta(Press(Key::kCharacter, 'v')), Kept(kNone)},
      {"Pause alone is nothing", Press(Key::kPause), kNone},
      {"another key is nothing", Ctrl(Press(Key::kOther)), Kept(kNone)},
      {"another key alone is nobody's", Press(Key::kOther), kNone},
      {"Cmd+R is the browser's reload", Meta(Press(Key::kCharacter, 'r')), Kept(kNone)},
      {"Cmd+Enter is Enter, kept", Meta(Alt(Press(Key::kEnter))), Kept(Char(13))},
      {"F13 and above are the browser's", Press(Key::kFunction, 13), Kept(kNone)},
  };
  // The check is not fatal, so one run reports every wrong row, each by its label.
  for (const Case& c : cases) EXPECT_EQ(TranslateKeyDown(c.press), c.expected) << c.what;
}

// An extended key takes two places in the result, a 0 and then its scan code: the Right arrow
// reads as 0, 77.
std::vector<int> Drain(KeyBuffer& buffer) {
  std::vector<int> read;
  while (buffer.Waiting()) read.push_back(buffer.Read());
  return read;
}

TEST(KeyRouter, TextAfterACombinationIsNotDeliveredAgain) {
  KeyBuffer buffer;
  KeyRouter router(buffer);
  // Alt+Q has already put 0, 16 in the buffer, so the "q" that follows must be dropped or the game
  // would see two keys for one press.
  router.KeyDown(Alt(Press(Key::kCharacter, 'q')), false);
  router.Text("q");  // the same press, reported as text as well
  // KeyDown adds nothing for a plain letter, so its text has to get through; this also shows that
  // the dropping after Alt+Q does not last into the next press.
  router.KeyDown(Press(Key::kCharacter, 'm'), false);
  router.Text("m");  // a plain letter: only its text goes in
  router.KeyDown(Press(Key::kRight), false);
  router.Text("r");  // after a key that never types, text is text again
  // Three presses and four texts' worth of events leave six numbers: 0, 16 for Alt+Q, the letter m
  // once, 0, 77 for Right, and the r.
  EXPECT_EQ(Drain(buffer), (std::vector<int>{0, 16, 'm', 0, 77, 'r'}));
}

TEST(KeyRouter, TheSpeechKeyIsTheHostsAndNeverReachesTheGame) {
  KeyBuffer buffer;
  KeyRouter router(buffer);
  // The router hands the action back to its caller and puts nothing in the buffer, so turning
  // speech on or off is left to the host.
  EXPECT_EQ(router.KeyDown(Press(Key::kCharacter, 'v'), false), Kind::kToggleSpeech);
  // The same press also arrives as text, and the router must swallow it or the game would read a
  // v.
  router.Text("v");
  EXPECT_EQ(router.KeyDown(Shift(Press(Key::kCharacter, 'v')), false), Kind::kToggleSpeech);
  router.Text("V");
  // Held down, the key repeats: the switch turns once.
  EXPECT_EQ(router.KeyDown(Press(Key::kCharacter, 'v'), true), Kind::kNone);
  // A repeat returns kNone, just as an ordinary letter does, but its text must still be dropped;
  // going by the returned kind alone would let this v through.
  router.Text("v");
  // Checked once at the end, so it covers all three presses and their texts together.
  EXPECT_TRUE(Drain(buffer).empty());
}

}  // namespace
}  // namespace host
