// A browser's key press (KeyboardEvent's key, code and modifiers) as the
// host's own key description, which the shared key table
// (host/common/key_translation.h) turns into the game's keys. Plain C++, so that
// the mapping can be checked under node.
#pragma once

#include <string_view>

#include "host/common/key_translation.h"

namespace host::web {

struct BrowserKey {
  std::string_view key;   // KeyboardEvent.key: "a", "A", "Escape", "ArrowUp", "F5"
  std::string_view code;  // KeyboardEvent.code: "KeyA", "Numpad7", "NumpadEnter"
  bool shift = false, ctrl = false, alt = false, num_lock = false;
};

KeyPress KeyPressOf(const BrowserKey& browser);

}  // namespace host::web
