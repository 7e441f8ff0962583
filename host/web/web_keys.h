// A browser's key press (KeyboardEvent's key, code and modifiers) as the
// host's own key description, which the shared key table
// (host/common/key_translation.h) turns into the game's keys, and what the
// page does with the press by the table's answer. Plain C++, so that the
// mapping can be checked under node.
#pragma once

#include <string_view>

#include "host/common/key_translation.h"

namespace host::web {

struct BrowserKey {
  std::string_view key;   // KeyboardEvent.key: "a", "A", "Escape", "ArrowUp", "F5"
  std::string_view code;  // KeyboardEvent.code: "KeyA", "Numpad7", "NumpadEnter"
  bool shift = false, ctrl = false, alt = false, num_lock = false;
  bool meta = false;
};

KeyPress KeyPressOf(const BrowserKey& browser);

// The text the press types: its key when that is one character ("a", "4",
// "ñ", " "), none for a named key ("Shift", "Dead", "ArrowUp").
std::string_view TypedText(const BrowserKey& browser);

// What the page does with a key press: leave it to the browser (which then
// does what it does with it), keep it from the browser because the game
// took it (as a key or as the text it types), or switch full screen.
enum class PageKey { kBrowsers = 0, kGames = 1, kFullScreen = 2 };
PageKey PageKeyFor(const KeyAction& action, const BrowserKey& browser);

}  // namespace host::web
