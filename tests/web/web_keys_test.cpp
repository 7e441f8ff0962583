// The browser's key names as the host's key description, through the
// shared key table what the game gets for them, and what the page does.
#include "host/web/web_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using host::Key;
using host::KeyAction;
using host::web::BrowserKey;
using host::web::PageKey;

struct Case {
  BrowserKey browser;
  KeyAction action;  // what the shared table makes of it
};

KeyAction Char(uint8_t c) { return {KeyAction::Kind::kChar, c}; }
KeyAction Extended(uint8_t scan) { return {KeyAction::Kind::kExtended, scan}; }
constexpr KeyAction kText{};   // nothing from the table: the typed text follows
KeyAction Kept(KeyAction a) {  // what the desktop's game gets; the browser keeps it
  a.browser_keeps = true;
  return a;
}

TEST(WebKeys, BrowserKeysGiveTheDesktopsCharactersAndScanCodes) {
  const Case cases[] = {
      {{"Escape", "Escape"}, Char(27)},
      {{"Enter", "Enter"}, Char(13)},
      {{"Enter", "NumpadEnter"}, Char(13)},
      {{"Backspace", "Backspace"}, Char(8)},
      {{"Tab", "Tab"}, Char(9)},
      {{"Tab", "Tab", /*shift=*/true}, Extended(15)},
      {{"ArrowUp", "ArrowUp"}, Extended(72)},
      {{"ArrowLeft", "ArrowLeft"}, Extended(75)},
      {{"Home", "Home"}, Extended(71)},
      {{"Delete", "Delete"}, Extended(83)},
      {{"F1", "F1"}, Kept(Extended(59))},
      {{"F10", "F10"}, Kept(Extended(68))},
      {{"F12", "F12"}, Kept(Extended(134))},
      // The number pad: cursor keys with Num Lock off, its digits as text with it on.
      {{"Home", "Numpad7"}, Extended(71)},
      {{"7", "Numpad7", false, false, false, /*num_lock=*/true}, kText},
      {{"Delete", "NumpadDecimal"}, Extended(83)},
      // Printable keys come as text; with Ctrl or Alt the table gives them, and
      // the browser keeps them.
      {{"3", "Digit3"}, kText},
      {{"m", "KeyM"}, kText},
      {{"M", "KeyM", /*shift=*/true}, kText},
      {{"c", "KeyC", false, /*ctrl=*/true}, Kept(Char(3))},
      {{"X", "KeyX", true, /*ctrl=*/true}, Kept(Char(24))},
      {{"x", "KeyX", false, false, /*alt=*/true}, Kept(Extended(45))},
      {{"Shift", "ShiftLeft", true}, kText},
      {{"Unidentified", ""}, kText},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::TranslateKeyDown(host::web::KeyPressOf(c.browser)), c.action)
        << std::string(c.browser.key) << " / " << std::string(c.browser.code);
  }
}

TEST(WebKeys, AltEnterIsTheFullScreenSwitch) {
  EXPECT_EQ(
      host::TranslateKeyDown(host::web::KeyPressOf({"Enter", "Enter", false, false, true})).kind,
      KeyAction::Kind::kToggleFullScreen);
}

// The page acts on the table's answer alone: what it leaves to the browser,
// what it keeps for the game, and its full-screen switch.
TEST(WebKeys, ThePageLeavesToTheBrowserWhatTheTableSaysItKeeps) {
  const struct {
    BrowserKey browser;
    PageKey page;
  } cases[] = {
      {{"1", "Digit1"}, PageKey::kGames},
      {{"m", "KeyM"}, PageKey::kGames},
      {{"ñ", "Semicolon"}, PageKey::kGames},
      {{" ", "Space"}, PageKey::kGames},
      {{"Escape", "Escape"}, PageKey::kGames},
      {{"Tab", "Tab"}, PageKey::kGames},
      {{"ArrowDown", "ArrowDown"}, PageKey::kGames},
      {{"Enter", "Enter", false, false, /*alt=*/true}, PageKey::kFullScreen},
      {{"F5", "F5"}, PageKey::kBrowsers},
      {{"F11", "F11"}, PageKey::kBrowsers},
      {{"F4", "F4", false, false, /*alt=*/true}, PageKey::kBrowsers},
      {{"r", "KeyR", false, /*ctrl=*/true}, PageKey::kBrowsers},
      {{"r", "KeyR", false, false, false, false, /*meta=*/true}, PageKey::kBrowsers},
      {{"ArrowLeft", "ArrowLeft", false, false, /*alt=*/true}, PageKey::kBrowsers},
      {{"Shift", "ShiftLeft", true}, PageKey::kBrowsers},
      {{"AudioVolumeUp", "AudioVolumeUp"}, PageKey::kBrowsers},
      {{"Dead", "Quote"}, PageKey::kBrowsers},
  };
  for (const auto& c : cases) {
    const KeyAction action = host::TranslateKeyDown(host::web::KeyPressOf(c.browser));
    EXPECT_EQ(host::web::PageKeyFor(action, c.browser), c.page)
        << std::string(c.browser.key) << " / " << std::string(c.browser.code);
  }
  EXPECT_EQ(host::web::TypedText({"ñ", "Semicolon"}), "ñ");
  EXPECT_EQ(host::web::TypedText({"Shift", "ShiftLeft"}), "");
}

TEST(WebKeys, LettersAreNamedInLowerCaseAndFunctionKeysByNumber) {
  const host::KeyPress a = host::web::KeyPressOf({"A", "KeyA", true});
  EXPECT_EQ(a.key, Key::kCharacter);
  EXPECT_EQ(a.code, 'a');
  EXPECT_TRUE(a.shift);
  const host::KeyPress f11 = host::web::KeyPressOf({"F11", "F11"});
  EXPECT_EQ(f11.key, Key::kFunction);
  EXPECT_EQ(f11.code, 11);
  EXPECT_EQ(host::web::KeyPressOf({"F13", "F13"}).key, Key::kOther);
}

}  // namespace
